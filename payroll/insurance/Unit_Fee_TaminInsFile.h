#pragma once

// The social-security files of the list shown in the monthly insurance list window ("ايجاد فايل تامين
// اجتماعي"): the insured-persons file and the workshop file (Unit_Fee_TaminFiles), written whole or not
// at all, after which the list is filed (dbo.SP_Fee_FileInsuranceReport).
//
// The two paths, «کد ملي ذخيره شود», and the writing, a progress bar over the list's persons; when both files
// are whole the list is filed, and the panels «محتواي فايل بيمه شدگان (DSKWOR00.dbf)» and «محتواي فايل مشخصات
// کارگاه (DSKKAR00.dbf)» show the files as they read back (TaminFiles::fReadFile: the shown fields under
// their captions, converted text turned back by DosToWin, a Latin letter's 0 as "?").

#include <QDialog>

class DataSet;
class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QLineEdit;
class QTableWidget;

class TForm_Fee_TaminInsFile : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_TaminInsFile(QWidget *parent = nullptr);

    // The list to write and the texts of the list window's social-security page.
    void pSetList(int reportNumber, const QString &listNo, const QString &description,
                  const QString &promiseBox);

    QCheckBox *CheckBox_NationalCode;
    QLineEdit *Edit_PersonelPath;
    QLineEdit *Edit_WorkPlacePath;
    QAction *AclPersonelDirect;
    QAction *AclWorkPlaceDirect;
    QAction *AclCreateFloppy;
    QAction *AclExit;
    DataSet *ADO_Rows;
    QTableWidget *Grid_Persons;  // the insured-persons file as written
    QTableWidget *Grid_Workshop; // the workshop file as written
    QLabel *Label_Status;
    QProgressBar *ProgressBar; // the list's persons as they are written
    int vReportNumber = 0;
    QString vListNo = QStringLiteral("01");
    QString vDescription;
    QString vPromiseBox = QStringLiteral("000");

    // Writes both files; true when they are whole and the list is filed.
    bool AclCreateFloppyExecute();

private:
    void pChoose(bool persons);
    void pShowFile(QTableWidget *grid, const QString &path, bool persons);
};
