#include "core/Unit_Exr_SelectForPayment.h"
#include "core/Unit_Exr_SelectForPaymentData.h"

#include "core/Unit_Exr_ExchequerPurpose.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QRadioButton>
#include <QToolBar>

namespace {
void pPurposeColumns(TForm_MultiList &list, bool lines)
{
    list.ColumnClear();
    list.ColumnAdd(lines ? QStringLiteral("KindOfServiceName") : QStringLiteral("NameKind"),
                   QStringLiteral("نوع خرید "), QStringLiteral("100"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره خرید "), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ خرید "), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("تامیین کننده"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    if (lines)
        list.ColumnAdd(QStringLiteral("ServiceName"), QStringLiteral("عنوان هزینه"), QStringLiteral("100"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ColumnAdd(QStringLiteral("SumTotValuta"), QStringLiteral("مبلغ ارزی"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ConfigForm(700);
}

// The treasury's implementation of the request window's purchase purposes.
class TExrSelectForPayment : public ExrPurchasePurposes
{
public:
    // The purposes' version is read before the picks, so that a save in between refuses the request's save.
    void pRead(int request) override { vVersions[request] = fExrReadPurchasePurposes(request); }
    Totals fShow(QWidget *owner, int line, bool editable) override
    {
        TForm_Exr_SelectForPayment form(owner);
        form.vRefRecNo = line;
        form.vStatusExr = editable;
        fShowFormModal(form);
        return fExrPurposeTotals(line);
    }
    void pDrop(int line) override { pExrDropPurposePicks(line); }
    void pSave(int request) override { pExrSavePurchasePurposes(request, vVersions.value(request)); }

private:
    // Each request's purposes' version as its picks were read.
    QHash<int, QVariant> vVersions;
};
} // namespace

ExrPurchasePurposes *fExrSelectForPayment()
{
    static TExrSelectForPayment purposes;
    return &purposes;
}

TForm_Exr_SelectForPayment::TForm_Exr_SelectForPayment(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_SelectForPayment"));
    setWindowTitle(QStringLiteral("بابت های پرداخت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    RadioGroup_Kind = new QGroupBox(QStringLiteral("نوع پرداخت"), this);
    RadioButton_Buy = new QRadioButton(QStringLiteral("بابت خرید"), RadioGroup_Kind);
    RadioButton_Personnel = new QRadioButton(QStringLiteral("بابت پرسنل"), RadioGroup_Kind);
    RadioButton_Buy->setChecked(true);
    auto *kinds = new QHBoxLayout(RadioGroup_Kind);
    kinds->addWidget(RadioButton_Buy);
    kinds->addWidget(RadioButton_Personnel);
    kinds->addStretch(1);
    connect(RadioButton_Buy, &QRadioButton::toggled, this,
            [this](bool on) { vIndexDocument = on ? QStringLiteral("1999") : QStringLiteral("4999"); });

    ADO_Select = new DataSet(this);
    MyDBGrid_Select = new TMyDBGrid(this);
    MyDBGrid_Select->setObjectName(QStringLiteral("MyDBGrid_Select"));
    MyDBGrid_Select->SetDataSource(ADO_Select);
    // The amounts are the purchase lines' own, as the server gave them.
    pExrGridColumns(*MyDBGrid_Select, {{"DocumentNo", "شماره خرید", false},
                                       {"DocumentDate", "تاریخ خرید", false},
                                       {"NameFormal", "فروشنده", false},
                                       {"ServiceName", "عنوان خدمت", false},
                                       {"SumTot", "مبلغ خرید", true},
                                       {"SumTotValuta", "مبلغ ارزی", true}});

    QToolBar *toolBar = fExrPickActions(
        *this, [this] { AclNewExecute(); }, [this] { AclDeleteExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(RadioGroup_Kind);
    layout->addWidget(MyDBGrid_Select, 1);
    setDataSet(ADO_Select);
    resize(860, 420);
}

TForm_Exr_SelectForPayment::~TForm_Exr_SelectForPayment()
{
    setDataSet(nullptr);
}

void TForm_Exr_SelectForPayment::showEvent(QShowEvent *event)
{
    pReadList();
    TFormBase::showEvent(event);
}

void TForm_Exr_SelectForPayment::pReadList()
{
    ADO_Select->close();
    const SqlStatement picks = fExrPurposePicks(vRefRecNo);
    ADO_Select->setSql(picks.sql, picks.values);
    try {
        ADO_Select->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    const bool empty = !ADO_Select->isOpen() || ADO_Select->isEmpty();
    AclNew->setEnabled(vStatusExr);
    AclDelete->setEnabled(vStatusExr && !empty);
    AclOk->setEnabled(true);
    // The kind changes only while the line has no purposes.
    RadioGroup_Kind->setEnabled(vStatusExr && empty);
}

void TForm_Exr_SelectForPayment::AclNewExecute()
{
    // No source of personnel purposes is kept.
    if (!vStatusExr || vIndexDocument != QLatin1String("1999")) return;
    try {
        TForm_MultiList documents(this);
        pPurposeColumns(documents, false);
        const SqlStatement sources = fExrPurposeDocumentSources(vRefRecNo);
        documents.FormInit(sources.sql, QStringLiteral("لیست هزینه ها"), fExrPurposeDocumentsOrder(),
                           sources.values, false, 0, 0, false);
        fShowFormModal(documents);
        const QList<int> document = documents.fChosenRecNos();
        if (document.isEmpty()) return;
        documents.ADO_MultiList->setRecNo(document.first());
        const QVariant chosen = documents.ADO_MultiList->value(QStringLiteral("RecNo"));
        const QVariant kind = documents.ADO_MultiList->value(QStringLiteral("KindOfService"));

        TForm_MultiList lines(this);
        pPurposeColumns(lines, true);
        const SqlStatement sourceLines = fExrPurposeLineSources(vRefRecNo, chosen, kind);
        lines.FormInit(sourceLines.sql, QStringLiteral("لیست هزینه ها"), fExrPurposeLinesOrder(),
                       sourceLines.values, true, 0, 0, false);
        fShowFormModal(lines);
        QStringList kinds;
        QStringList rows;
        for (int recNo : lines.fChosenRecNos()) {
            lines.ADO_MultiList->setRecNo(recNo);
            kinds << lines.ADO_MultiList->asString(QStringLiteral("KindOfService"));
            rows << lines.ADO_MultiList->asString(QStringLiteral("DRecNo"));
        }
        if (rows.isEmpty()) return;
        pExrAddPurchasePurposes(vRefRecNo, kinds, rows);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
    ADO_Select->last();
}

void TForm_Exr_SelectForPayment::AclDeleteExecute()
{
    if (!vStatusExr || ADO_Select->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pExrDropPurposePick(ADO_Select->value(QStringLiteral("AutoNumber")));
        pBalloonStatus(8);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
}
