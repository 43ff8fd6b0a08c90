#pragma once

// The visual style of the forms: the list of styles, installing one for this run and keeping the choice for
// the company and user. Styles are Qt style sheets in the "Style" folder beside the program, one file per
// style named as the style without spaces.

#include "forms/FormBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The style names in their list order (a position is what the settings keep; one name stands twice).
const QStringList &fStyleNames();
// The style file of a position: the "Style" folder and the name without spaces, ".qss".
QString fStyleFile(int index);
// Loads the style of a position for the whole program; false (nothing changed) when its file is missing or
// unreadable.
bool fInstallStyle(int index);
// Keeps the position for the session's company and user in the settings file of TS_TempFiles.
void pWriteStyleChoice(int index);

class TForm_Main_ChangeStyle : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ChangeStyle(QWidget *parent = nullptr);

    // Offers the form to the shell and applies the remembered style at start-up.
    static void pRegister();

    QLineEdit *Edit_Current; // the current style, beside its caption "قالب فعلی:"
    QLineEdit *Edit_Selected;
    QListWidget *ListBox_Styles;
    QPushButton *Button_Install;
    QPushButton *Button_Save;
    QPushButton *Button_Help;

private:
    void pInstall();
    void pSave();
    void pHelp();
    void pShowCurrent();
    void pEnableSave();

    int vInstalled = -1; // the position installed in this dialog, -1 none
};
