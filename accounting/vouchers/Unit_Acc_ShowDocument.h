#pragma once

// One voucher, header and lines, shown without any means of changing it; every module opens it on the
// voucher its document produced, by the voucher's fiscal year and reference number (AdvertNo). Header and
// lines are both found by that year, so a voucher of another year shows itself, and its print prints it.
// The lines come from one query with the names behind their codes and the paths of their groups.
//
// Registered as the hook "TForm_Acc_ShowDocument.ShowVoucher" {fiscal year, AdvertNo}.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_ShowDocumentData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TMyDBGrid;

class TForm_Acc_ShowDocument : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ShowDocument(QWidget *parent = nullptr);
    TForm_Acc_ShowDocument(QWidget *parent, const VoucherViewTables &tables);
    ~TForm_Acc_ShowDocument() override;

    // Reads the voucher of the session's company and makes the line of that row current. A voucher that
    // does not exist shows an empty header and no lines, without a message.
    void pManagerForm(int advertNo, const QString &fiscalYear, int row = 1);

    QLineEdit *DBEdit_AdvertNo;
    QLineEdit *DBEdit_DocumentNo;
    QLineEdit *DBEdit_DocumentDate;
    QLineEdit *DBEdit_DaysNo;
    QLineEdit *DBEdit_Attach;
    QLabel *Label_DocumentState;
    QLabel *Label_NameDocumentSpecies;
    QLineEdit *DBEdit_Build;
    QLineEdit *DBEdit_Issuant;
    QLineEdit *DBEdit_Seconder;
    QCheckBox *CheckBox_Selected;
    TMyDBGrid *MyDBGrid_ListDetail;
    QLineEdit *Edit_Tot;
    QLineEdit *Edit_VTot;
    // The current line's names and group paths, by field name (NameGroup, NameTotal, ..., RouterFormal).
    QHash<QString, QLineEdit *> vFooter;
    QAction *AclPrintPreview;
    QAction *AclExportTo;

    DataSet ADO_Head;
    DataSet CADO_ShowDocument;

    void AclPrintPreviewExecute();
    void AclExportToExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    // Nothing of a voucher changes here.
    void AclNewExecute() override {}
    void AclEditExecute() override {}
    void AclDeleteExecute() override {}
    // The print of the shown voucher.
    virtual void pPrintVoucher(const QString &fiscalYear, int advertNo);

private:
    VoucherViewTables vTables;
    QString vFiscalYear;
    int vAdvertNo = 0;
};

// The viewer on that voucher, modal.
void pShowVoucher(const QString &fiscalYear, int advertNo, QWidget *parent = nullptr, int row = 1);
