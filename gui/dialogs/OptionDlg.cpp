/*
 * Builds the Program Options dialog and moves values between its public fields and its controls.
 * The owner sets the fields, the first show copies them into the controls once, and OnOK reads the
 * two path boxes and the slider back into the fields before closing with Accepted. The check-box
 * and ranking fields are different: clicks and toggles write them at once, so they already hold
 * the new values if the dialog is then cancelled. The two path fields and the click delay change
 * only in OnOK.
 */
#include "gui/dialogs/OptionDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "gui/services/SoundPlayer.h"
#include "gui/widgets/KorvelButton.h"
#include "settings/SettingsModel.h"

namespace {


// Turns a path in the platform's 8-bit file-name encoding, the form the std::string fields hold,
// into a QString for a box. ToNative below does the reverse.
QString FromNative(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// Encodes the text of a box back into the platform's file-name encoding, for the std::string
// fields and for the sound player.
std::string ToNative(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Wraps a layout in a titled group box. The box takes over the layout, and parent owns the box.
QGroupBox* Group(const QString& title, QLayout* content, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setLayout(content);
    return box;
}

}  // namespace

// Only builds the widgets. The controls are filled from the fields at the first show, so the owner
// may set the fields after constructing the dialog.
COptionDlg::COptionDlg(DialogPrompts prompts, ISoundPlayer* sound, QWidget* parent)
    : QDialog(parent), m_prompts(std::move(prompts)), m_pSound(sound)
{
    setWindowTitle(QStringLiteral("Program Options"));
    BuildControls();
}

void COptionDlg::BuildControls()
{
    m_chkAlwaysOnTop = new QCheckBox(QStringLiteral("Always on top"), this);
    m_chkAlwaysPlayAgain = new QCheckBox(QStringLiteral("Always play again"), this);
    m_chkPlaySound = new QCheckBox(QStringLiteral("Play sound on startup"), this);
    m_edtWaveSource = new QLineEdit(this);
    m_btnBrowseWave = new CKorvelButton(BitmapId::BrowseIcon, tr("Choose the sound file"), this);
    m_btnPlayWave = new CKorvelButton(BitmapId::PlaySoundIcon, tr("Play the sound file"), this);
    m_edtDictionary = new QLineEdit(this);
    m_btnBrowseDictionary = new CKorvelButton(BitmapId::BrowseIcon, tr("Choose the dictionary file"), this);
    m_sldClickSpeed = new QSlider(Qt::Horizontal, this);
    // The stored delay is not the slider position itself: PositionOfClickDelay and
    // ClickDelayOfPosition convert between the two.
    m_sldClickSpeed->setRange(0, kMaxClickDelayMs);
    m_sldClickSpeed->setTickPosition(QSlider::NoTicks);
    m_lblDelay = new QLabel(QStringLiteral("Delay 3.0 second"), this);
    m_rdoRankByScore = new QRadioButton(QStringLiteral("score"), this);
    m_rdoRankByEquity = new QRadioButton(QStringLiteral("score and leave"), this);

    auto* window = new QVBoxLayout;
    window->addWidget(m_chkAlwaysOnTop);
    auto* autoPlay = new QVBoxLayout;
    autoPlay->addWidget(m_chkAlwaysPlayAgain);
    auto* sound = new QGridLayout;
    // Row 0 holds the check box across all three columns; the path box and its two buttons sit
    // below it.
    sound->addWidget(m_chkPlaySound, 0, 0, 1, 3);
    sound->addWidget(m_edtWaveSource, 1, 0);
    sound->addWidget(m_btnBrowseWave, 1, 1);
    sound->addWidget(m_btnPlayWave, 1, 2);
    auto* dictionary = new QHBoxLayout;
    // Stretch 1 lets the path box take the width the browse button leaves.
    dictionary->addWidget(m_edtDictionary, 1);
    dictionary->addWidget(m_btnBrowseDictionary);
    auto* speed = new QGridLayout;
    speed->addWidget(new QLabel(QStringLiteral("Slow"), this), 0, 0);
    speed->addWidget(m_sldClickSpeed, 0, 1);
    speed->addWidget(new QLabel(QStringLiteral("Fast"), this), 0, 2);
    speed->addWidget(m_lblDelay, 1, 1, Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Group(QStringLiteral("Window"), window, this));
    top->addWidget(Group(QStringLiteral("Auto play"), autoPlay, this));
    root->addLayout(top);
    root->addWidget(Group(QStringLiteral("Sound"), sound, this));
    root->addWidget(Group(QStringLiteral("Dictionary"), dictionary, this));
    root->addWidget(Group(QStringLiteral("Click Speed"), speed, this));
    auto* ranking = new QHBoxLayout;
    ranking->addWidget(m_rdoRankByScore);
    ranking->addWidget(m_rdoRankByEquity);
    ranking->addStretch(1);
    root->addWidget(Group(QStringLiteral("Rank moves by:"), ranking, this));
    root->addWidget(buttons);
    setMinimumWidth(360);

    connect(buttons, &QDialogButtonBox::accepted, this, &COptionDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // clicked fires only when the user clicks, not on setChecked, so OnInitDialog's setChecked
    // calls leave these fields as they are.
    connect(m_chkAlwaysOnTop, &QAbstractButton::clicked, this, [this](bool on) { m_bAlwaysOnTop = on ? 1 : 0; });
    connect(m_chkAlwaysPlayAgain, &QAbstractButton::clicked, this,
            [this](bool on) { m_bAlwaysPlayAgain = on ? 1 : 0; });
    // toggled also fires on setChecked, so OnInitDialog writes the same value back. Only the
    // equity button is watched: the two radios share a parent and exclude each other, so turning
    // one on turns the other off.
    connect(m_rdoRankByEquity, &QAbstractButton::toggled, this, [this](bool on) { m_bRankByEquity = on ? 1 : 0; });
    // ApplySoundControls reads the check box itself, so the bool argument of clicked is dropped.
    connect(m_chkPlaySound, &QAbstractButton::clicked, this, &COptionDlg::ApplySoundControls);
    connect(m_btnBrowseWave, &QAbstractButton::clicked, this, &COptionDlg::OnBrowseWave);
    connect(m_btnPlayWave, &QAbstractButton::clicked, this, &COptionDlg::OnPlayWave);
    connect(m_btnBrowseDictionary, &QAbstractButton::clicked, this, &COptionDlg::OnBrowseDictionary);
    connect(m_sldClickSpeed, &QSlider::valueChanged, this, &COptionDlg::OnClickSpeedMoved);
}

// OnInitDialog runs only before the first show, so hiding and showing the dialog again does not
// overwrite the user's changes. A test that calls it directly makes a later show do nothing more.
void COptionDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void COptionDlg::OnInitDialog()
{
    m_bInitialised = true;
    m_chkAlwaysOnTop->setChecked(m_bAlwaysOnTop != 0);
    m_chkAlwaysPlayAgain->setChecked(m_bAlwaysPlayAgain != 0);
    (m_bRankByEquity ? m_rdoRankByEquity : m_rdoRankByScore)->setChecked(true);
    m_chkPlaySound->setChecked(m_bPlaySoundOnStartup != 0);
    // Runs after the check box is set, so it copies that state into the field and then fills or
    // empties the wave path box to match.
    ApplySoundControls();
    m_edtDictionary->setText(FromNative(m_strDictionarySource));
    m_sldClickSpeed->setValue(PositionOfClickDelay(m_nClickDelay));
    // Called directly because setValue emits valueChanged only when the value differs. A stored
    // position of 0 finds the slider already at 0, and without this call the label would keep its
    // built text.
    OnClickSpeedMoved(m_sldClickSpeed->value());
}

void COptionDlg::ApplySoundControls()
{
    // Also run on each click, so the field follows the box at once, not only at OK.
    m_bPlaySoundOnStartup = m_chkPlaySound->isChecked() ? 1 : 0;
    const bool on = m_bPlaySoundOnStartup != 0;
    m_edtWaveSource->setEnabled(on);
    m_btnBrowseWave->setEnabled(on);
    m_btnPlayWave->setEnabled(on);
    // OK takes the path from the box, so switching the sound off stores no path.
    m_edtWaveSource->setText(on ? FromNative(m_strWaveSource) : QString());
}

void COptionDlg::OnBrowseWave()
{
    // An empty path means the file dialog was cancelled, and the box keeps its text.
    const QString path = AskOpenFile(m_prompts, this, QStringLiteral("Sound Files (*.wav)"), QStringLiteral("wav"));
    if (!path.isEmpty())
        m_edtWaveSource->setText(path);
}

void COptionDlg::OnBrowseDictionary()
{
    const QString path =
        AskOpenFile(m_prompts, this, QStringLiteral("Dictionary Files (*.dic)"), QStringLiteral("dic"));
    if (!path.isEmpty())
        m_edtDictionary->setText(path);
}

void COptionDlg::OnPlayWave()
{
    // Plays whatever path the box holds now, before OK has stored it.
    if (m_pSound)
        m_pSound->Play(ToNative(m_edtWaveSource->text()));
}

void COptionDlg::OnClickSpeedMoved(int position)
{
    m_lblDelay->setText(QString::fromStdString(DelayLabelText(position)));
}

void COptionDlg::OnOK()
{
    // Paths are taken from the boxes as shown; nothing here checks that the files exist.
    m_strWaveSource = ToNative(m_edtWaveSource->text());
    m_strDictionarySource = ToNative(m_edtDictionary->text());
    // Converts the slider position back to the stored delay, the reverse of OnInitDialog's
    // PositionOfClickDelay.
    m_nClickDelay = ClickDelayOfPosition(m_sldClickSpeed->value());
    // Calls done, not QDialog::accept: accept is overridden to call OnOK, so calling it here would
    // recurse.
    done(QDialog::Accepted);
}
