#pragma once

// Account groups, the top level of the chart: the list and one group at a time, the Excel import and
// export of the list, the prints of the groups alone or with their general and subsidiary accounts, and
// the ways to the general accounts of a group and to the chart tree. A used group keeps its code, title
// and type; only its Latin title changes.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;
class XlsxSheet;

class TForm_Acc_DefineGroup : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineGroup(QWidget *parent = nullptr);
    ~TForm_Acc_DefineGroup() override;

    DataSet *ADO_DefineGroup;
    TMyDBGrid *MyDBGrid_ListGroup;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    QGroupBox *GroupBox_Type;
    QRadioButton *RadioButton_Type[3];
    QCheckBox *CheckBox_Total;
    QCheckBox *CheckBox_Moein;
    QPlainTextEdit *Memo_Help; // the workbook's legend, shown by the import
    QAction *AclDeleteSelected;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;
    QAction *AclExportData;
    QAction *AclImportData;
    QAction *AclTotal;
    QAction *AclCodingsTree;

    int vRecNo = 0;
    bool vLockBox = false;

    // The template a print takes: direct is the print action, otherwise preview or design.
    static QString fPrintTemplate(bool withTotals, bool withMoeins, bool direct, int reportLanguage);
    // The account type of the checked button (0 when none).
    int fTypeAccount() const;
    // True when the group vRecNo has general accounts; with show, the used-in message names what uses it.
    bool fErrorChange(bool show);
    // Imports the groups of a sheet laid out as the export writes it (captions in row 3, data from row 4),
    // in one transaction; the refused rows' lines go into lines. False (nothing written, the user told)
    // when the sheet does not fit or has no valid row, or the import failed.
    bool fImportSheet(const XlsxSheet &sheet, QStringList &lines);

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteSelectedExecute();
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();
    void AclImportFromExcelExecute();
    void AclTotalExecute();
    void AclCodingsTreeExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    QVariantList fSavedKey() const override;
    void pDelete() override;
    void pDone(Verb verb) override;
    void showEvent(QShowEvent *event) override;

private:
    // The print's data set: the group list, the groups with their general accounts, or the subsidiary
    // accounts with their general account and group.
    const DataSet *fPrintData(bool withTotals, bool withMoeins, bool direct);
    void pShowGroup(const QString &code);
    bool fRepeatCode(const QString &value, const QString &column);
    void pFollowCompany();

    DataSet *ADO_MultiTask;
    DataSet *ADO_MultiTask1;
};
