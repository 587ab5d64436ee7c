#pragma once

#include <string>

#include <QDialog>

#include "gui/dialogs/DialogPrompts.h"

class CKorvelButton;
class ISoundPlayer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Program Options": works on copies of the settings, which the owner fills before the
// dialog runs and reads back after OK.
class COptionDlg final : public QDialog
{
    Q_OBJECT
public:
    // sound may be null (the play button then does nothing).
    COptionDlg(DialogPrompts prompts, ISoundPlayer* sound, QWidget* parent = nullptr);

    // Sets the controls from the fields; run by exec() and show(), callable by tests.
    void OnInitDialog();
    void accept() override { OnOK(); }
    void OnOK();

    int m_bAlwaysOnTop = 0;
    int m_bAlwaysPlayAgain = 0;
    int m_bPlaySoundOnStartup = 0;
    std::string m_strWaveSource;
    std::string m_strDictionarySource;
    int m_nClickDelay = 0;
    int m_bRankByEquity = 0;

    QCheckBox* m_chkAlwaysOnTop = nullptr;      // 2061
    QCheckBox* m_chkAlwaysPlayAgain = nullptr;  // 1011
    QCheckBox* m_chkPlaySound = nullptr;        // 2062
    QLineEdit* m_edtWaveSource = nullptr;       // 2063
    CKorvelButton* m_btnBrowseWave = nullptr;   // 2065
    CKorvelButton* m_btnPlayWave = nullptr;     // 2064
    QLineEdit* m_edtDictionary = nullptr;       // 2066
    CKorvelButton* m_btnBrowseDictionary = nullptr;  // 2067
    QSlider* m_sldClickSpeed = nullptr;         // 1027
    QLabel* m_lblDelay = nullptr;               // 1029
    QRadioButton* m_rdoRankByScore = nullptr;
    QRadioButton* m_rdoRankByEquity = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ApplySoundControls();
    void OnBrowseWave();
    void OnBrowseDictionary();
    void OnPlayWave();
    void OnClickSpeedMoved(int position);

    DialogPrompts m_prompts;
    ISoundPlayer* m_pSound;
    bool m_bInitialised = false;
};
