#pragma once

// The instalment schedule of a sale document ("راٌس گيري اقساط"): due dates and amounts, the interest of
// each at a daily rate, and the average due days weighted by amount. The rows are edited in memory; the
// server builds a schedule (Sal.Fun_BuildPayMent), makes it equal (Sal.Fun_RoundPayMent), counts its days
// and interest (Sal.Fun_PayMentFigures) and stores it (Sal.SP_SavePayMent, right 3277) or deletes it
// (Sal.SP_DeletePayMent, 3278), refusing a schedule that does not add up to the document's total and any
// change to a held document's. Amounts only with right 3341.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QCheckBox;
class QPushButton;
class TForm_Sal_SaleDocuments;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_RecieveInfo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_RecieveInfo(QWidget *parent = nullptr);

    // The sale document (its key), its date and its total as the sale window shows them; reads its stored
    // schedule.
    void pManageForm(int refRecNo, const QString &documentDate, const QString &netPrice);
    // The rows as the server takes them: [{Date, Rial, PercentPay}, ...].
    QByteArray fRowsJson();
    // The rows' figures counted again by the server from the rows in memory.
    void pRefigure();
    // "تقسيط": a new schedule from the three boxes; "روند به اقساط مساوي"; "محاسبه بهره".
    void pBuild();
    void pRound();
    void pInterest();
    // "ثبت اقساط" and "حذف اقساط"; true when the server took it.
    bool fSaveSchedule();
    void pDeleteSchedule();

    void reject() override;

    DataSet ADO_RecieveInfo;
    TMyDBGrid *MyDBGrid_RecieveInfo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_NetPrice;
    TMyEdit *MyEdit_DayDiff;
    TMyEdit *MyEdit_NumPay;
    TMyEdit *MyEdit_HeadPay;
    TMyEdit *MyEdit_PercentPay;
    QCheckBox *CheckBox_Round;
    QPushButton *BitBtn_ApplicatorFilter;
    QPushButton *BitBtn_Interest;
    QAction *AclSaveChange;
    QAction *AclDeleteSchedule;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    int vRefRecNo = 0;
    // The document's version read with the schedule shown: its save sends it back.
    QVariant vVersion;
    bool vChange = false;

protected:
    void AclNewExecute() override;
    void AclDeleteExecute() override;

    // Print (1), preview (2) or design (3) of the rows as shown, saved or not.
    void pPrint(int mode);

private:
    void pOpen(const SqlStatement &rows);
    // The stored schedule with the document's version, read before it.
    void pReadSchedule();
    void pShowHead();
};

namespace SaleInstalments {
// The sale window's instalments action ("اطلاعات وصول", right 3276): on a saved document being browsed it
// shows the document's schedule.
QAction *fAddAction(TForm_Sal_SaleDocuments *window);
} // namespace SaleInstalments
