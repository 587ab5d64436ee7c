/*
 * Builds the about box as one grid: the program icon, three lines of text, an OK button that
 * accepts the dialog, two captioned link labels and two wrapped notices. A link label emits its
 * address on a left press, and the dialog hands that address to the openUrl callback it was given.
 * With an empty callback a click does nothing, so the dialog itself opens no address.
 */
#include "gui/dialogs/AboutDlg.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

#include "gui/services/WebAddresses.h"
#include "gui/widgets/ProgramBitmaps.h"

namespace {

// Notice text: word-wrapped and in an 11-pixel light font. The parent takes ownership, so the
// label is deleted with the dialog.
QLabel* SmallPrint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Light);
    label->setFont(font);
    return label;
}

}  // namespace

// Looks like a link through a blue window-text colour and the hand cursor; the address is stored
// as given and never checked.
CLinkLabel::CLinkLabel(const QString& text, QString address, QWidget* parent)
    : QLabel(text, parent), m_strAddress(std::move(address))
{
    setAlignment(Qt::AlignCenter);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
}

void CLinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button emits, and it does so on press rather than release; the base handler
    // runs in every case.
    if (event->button() == Qt::LeftButton)
        emit Clicked(m_strAddress);
    QLabel::mousePressEvent(event);
}

CAboutDlg::CAboutDlg(std::function<void(const QString& url)> openUrl, QWidget* parent)
    : QDialog(parent), m_openUrl(std::move(openUrl))
{
    setWindowTitle(QStringLiteral("About Tavrin Pello"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramBitmap(BitmapId::ProgramIcon));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // Both addresses come from MakerAddress: the website link uses an empty path and the contact
    // link uses kContactPath.
    m_lnkWebsite = new CLinkLabel(QStringLiteral("tavrin-pello.example"), MakerAddress(""), this);
    m_lnkContact = new CLinkLabel(QStringLiteral("Support and contact"), MakerAddress(kContactPath), this);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 in column 0, rows 3 and 4 put each caption above its link, and
    // the notices in rows 5 and 6 span all three columns.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Tavrin Pello 2.5 - Pogo Version"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("A move finder for the Qwerty word game."), this), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Made by the Tavrin Pello developers."), this), 2, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Contact"), this), 3, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Website"), this), 3, 2);
    layout->addWidget(m_lnkContact, 4, 0, 1, 2);
    layout->addWidget(m_lnkWebsite, 4, 2);
    layout->addWidget(SmallPrint(QStringLiteral("This program is provided as is, without warranty of any kind. "
                                                "You use it at your own risk and under the rules of the game "
                                                "site you play on."),
                                 this),
                      5, 0, 1, 3);
    layout->addWidget(SmallPrint(QStringLiteral("Pogo, Qwerty and the names of other game sites are trademarks of "
                                                "their owners. This program is not made, endorsed or supported "
                                                "by Pogo or any other game site."),
                                 this),
                      6, 0, 1, 3);
    // The width is fixed at the preferred width but never below 400 pixels: a hint of 350 gives
    // 400, and one of 520 stays 520. The wrapped notices take their height from that width.
    setFixedWidth(sizeHint().width() < 400 ? 400 : sizeHint().width());

    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    for (CLinkLabel* link : {m_lnkWebsite, m_lnkContact}) {
        connect(link, &CLinkLabel::Clicked, this, [this](const QString& address) {
            if (m_openUrl)
                m_openUrl(address);
        });
    }
}
