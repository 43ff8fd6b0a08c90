#include "settlement/Unit_Sal_RecieveInfo.h"
#include "settlement/Unit_Sal_RecieveInfoData.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "settlement/SettlementPrints.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {
// A typed whole number, 0 for an empty box; nullopt (its message shown) for anything else.
std::optional<int> fPayMentBox(const TMyEdit *box, const QString &word)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0) {
        pMsgInvalid(word);
        return std::nullopt;
    }
    return value;
}
} // namespace

TForm_Sal_RecieveInfo::TForm_Sal_RecieveInfo(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_RecieveInfo"));
    setWindowTitle(QStringLiteral("راٌس گيري اقساط"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    const auto box = [this](TEditMode mode, bool readOnly) {
        auto *edit = new TMyEdit(this);
        edit->SetEditMode(mode);
        edit->setReadOnly(readOnly);
        return edit;
    };
    MyEdit_DocumentDate = box(edShamsiDate, true);
    MyEdit_NetPrice = box(edReal, true);
    MyEdit_DayDiff = box(edDigit, false);
    MyEdit_NumPay = box(edDigit, false);
    MyEdit_HeadPay = box(edDigit, false);
    MyEdit_PercentPay = box(edReal, false);
    CheckBox_Round = new QCheckBox(QStringLiteral("روند به اقساط مساوي"), this);
    BitBtn_ApplicatorFilter = new QPushButton(QStringLiteral("تقسيط"), this);
    BitBtn_Interest = new QPushButton(QStringLiteral("محاسبه بهره"), this);

    MyDBGrid_RecieveInfo = new TMyDBGrid(this);
    MyDBGrid_RecieveInfo->setObjectName(QStringLiteral("MyDBGrid_RecieveInfo"));
    TDBGridColumns &columns = MyDBGrid_RecieveInfo->Columns();
    const auto column = [&columns](const char *field, const char *caption, bool readOnly) {
        TColumn *c = columns.Add();
        c->SetFieldName(QLatin1String(field));
        c->Title().SetCaption(QString::fromUtf8(caption));
        c->SetReadOnly(readOnly);
        c->SetWidth(150);
    };
    column("Date", "تاريخ سررسيد", false);
    column("Rial", "مبلغ ريالي", false);
    column("SumDay", "روز", true);
    column("Interest", "بهره", true);
    column("SumPrice", "جمع کل", true);
    ADO_RecieveInfo.setCachedUpdates(true);
    MyDBGrid_RecieveInfo->SetDataSource(&ADO_RecieveInfo);

    AclSaveChange = fAddAction("AclSaveChange", QStringLiteral("ثبت اقساط"), [this] { fSaveSchedule(); });
    AclDeleteSchedule =
        fAddAction("AclDeleteSchedule", QStringLiteral("حذف اقساط"), [this] { pDeleteSchedule(); });
    // The rows to a workbook under right 30, titled with the sale and the number of instalments.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] {
        const QString title = QStringLiteral("مبلغ فروش :") + MyEdit_NetPrice->text() +
                              QStringLiteral(" / تاريخ فروش :") + MyEdit_DocumentDate->text() +
                              QStringLiteral(" / تعداد اقساط :") + MyEdit_NumPay->text();
        if (!ADO_RecieveInfo.isOpen() || !fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        window.AddFieldToLisBox(&ADO_RecieveInfo, MyDBGrid_RecieveInfo, title, windowTitle());
        fShowFormModal(window);
    });
    const QList<QAction *> prints =
        SettlementPrints::fActions(this, AclPrinting, [this](int mode) { pPrint(mode); });
    AclPrintPreview = prints.value(1);
    AclPrintSetup = prints.value(2);
    AclNew->setText(QStringLiteral("قسط جدید"));
    AclDelete->setText(QStringLiteral("حذف"));
    connect(BitBtn_ApplicatorFilter, &QPushButton::clicked, this, [this] { pBuild(); });
    connect(BitBtn_Interest, &QPushButton::clicked, this, [this] { pInterest(); });
    connect(CheckBox_Round, &QCheckBox::clicked, this, [this] { pRound(); });
    // An edited row counts as a change.
    connect(&ADO_RecieveInfo, &QAbstractItemModel::dataChanged, this, [this] { vChange = true; });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSaveChange, AclDeleteSchedule, AclNew, AclDelete});
    toolBar->addActions(prints);
    toolBar->addActions({AclExportTo, AclExit});
    auto *schedule = new QGroupBox(QStringLiteral("تقسيط"), this);
    auto *scheduleFields = new QFormLayout(schedule);
    scheduleFields->addRow(QStringLiteral("تاريخ فروش :"), MyEdit_DocumentDate);
    scheduleFields->addRow(QStringLiteral("مبلغ فروش :"), MyEdit_NetPrice);
    auto *period = new QHBoxLayout;
    period->addWidget(MyEdit_DayDiff);
    period->addWidget(new QLabel(QStringLiteral("روز"), this));
    scheduleFields->addRow(QStringLiteral("مدت باز پرداخت :"), period);
    scheduleFields->addRow(QStringLiteral("تعداد اقساط :"), MyEdit_NumPay);
    auto *head = new QHBoxLayout;
    head->addWidget(MyEdit_HeadPay);
    head->addWidget(new QLabel(QStringLiteral("روزه"), this));
    scheduleFields->addRow(QStringLiteral("راس کل:"), head);
    scheduleFields->addRow(CheckBox_Round, BitBtn_ApplicatorFilter);
    auto *interest = new QGroupBox(QStringLiteral("بهره"), this);
    auto *interestFields = new QFormLayout(interest);
    auto *rate = new QHBoxLayout;
    rate->addWidget(MyEdit_PercentPay);
    rate->addWidget(new QLabel(QStringLiteral("درصد روزانه"), this));
    interestFields->addRow(QStringLiteral("نرخ بهره :"), rate);
    interestFields->addRow(BitBtn_Interest);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(schedule);
    boxes->addWidget(interest);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(boxes);
    layout->addWidget(MyDBGrid_RecieveInfo, 1);
    // New and delete of rows follow the rows there are.
    setDataSet(&ADO_RecieveInfo);
    resize(820, 600);
}

void TForm_Sal_RecieveInfo::pPrint(int mode)
{
    if (fEditing() || !ADO_RecieveInfo.isOpen()) return;
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_ReciveInfo"), windowTitle(), ADO_RecieveInfo);
}

void TForm_Sal_RecieveInfo::pOpen(const SqlStatement &rows)
{
    ADO_RecieveInfo.close();
    ADO_RecieveInfo.setSql(rows.sql, rows.values);
    ADO_RecieveInfo.open();
    pShowHead();
    pLock(true);
}

void TForm_Sal_RecieveInfo::pShowHead()
{
    MyEdit_HeadPay->setText(ADO_RecieveInfo.isOpen() && !ADO_RecieveInfo.isEmpty()
                                ? ADO_RecieveInfo.valueAt(0, QStringLiteral("PayHead")).toString()
                                : QString());
}

void TForm_Sal_RecieveInfo::pManageForm(int refRecNo, const QString &documentDate, const QString &netPrice)
{
    vRefRecNo = refRecNo;
    MyEdit_DocumentDate->setText(documentDate);
    MyEdit_NetPrice->setText(netPrice);
    vChange = false;
    const bool amounts = fShowsSaleAmounts();
    for (QWidget *w :
         std::initializer_list<QWidget *>{BitBtn_ApplicatorFilter, BitBtn_Interest, CheckBox_Round})
        w->setEnabled(amounts);
    AclSaveChange->setEnabled(amounts);
    try {
        pReadSchedule();
        if (!ADO_RecieveInfo.isEmpty())
            MyEdit_PercentPay->setText(ADO_RecieveInfo.valueAt(0, QStringLiteral("PercentPay")).toString());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_RecieveInfo::pReadSchedule()
{
    vVersion = fRecordVersion(QStringLiteral("sal.document"), {QString::number(vRefRecNo)});
    pOpen(fSalPayMentRows(vRefRecNo));
}

QByteArray TForm_Sal_RecieveInfo::fRowsJson()
{
    QJsonArray rows;
    if (ADO_RecieveInfo.isOpen()) {
        ADO_RecieveInfo.checkBrowseMode();
        for (int r = 0; r < ADO_RecieveInfo.recordCount(); ++r) {
            rows.append(QJsonObject{
                {QStringLiteral("Date"), ADO_RecieveInfo.valueAt(r, QStringLiteral("Date")).toString()},
                {QStringLiteral("Rial"),
                 fPlainNumber(ADO_RecieveInfo.valueAt(r, QStringLiteral("Rial")).toString())},
                {QStringLiteral("PercentPay"),
                 ADO_RecieveInfo.valueAt(r, QStringLiteral("PercentPay")).toString()}});
        }
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

void TForm_Sal_RecieveInfo::pRefigure()
{
    const QByteArray rows = fRowsJson();
    pOpen(fSalPayMentFigures(vRefRecNo, QString::fromUtf8(rows)));
}

void TForm_Sal_RecieveInfo::pBuild()
{
    const auto num = fPayMentBox(MyEdit_NumPay, QStringLiteral("تعداد اقساط"));
    const auto days = num ? fPayMentBox(MyEdit_DayDiff, QStringLiteral("مدت باز پرداخت")) : std::nullopt;
    const auto head = days ? fPayMentBox(MyEdit_HeadPay, QStringLiteral("راس کل")) : std::nullopt;
    if (!head) return;
    try {
        const std::optional<SalBuiltPayMent> built = fSalBuildPayMent(vRefRecNo, *num, *days, *head);
        if (!built) return;
        if (!built->error.isEmpty()) {
            pMsgError(built->error);
            return;
        }
        MyEdit_DayDiff->setText(built->days);
        MyEdit_NumPay->setText(built->count);
        pOpen(fSalPayMentFigures(vRefRecNo, built->rows));
        // A built schedule is a change: leaving without saving it asks.
        vChange = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_RecieveInfo::pRound()
{
    try {
        const QString rows = fSalRoundPayMent(vRefRecNo, QString::fromUtf8(fRowsJson()));
        pOpen(fSalPayMentFigures(vRefRecNo, rows));
        vChange = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_RecieveInfo::pInterest()
{
    const QString rate = fPlainNumber(MyEdit_PercentPay->text().trimmed());
    bool ok = false;
    const double number = rate.isEmpty() ? 0 : rate.toDouble(&ok);
    if (!rate.isEmpty() && (!ok || number < 0)) {
        pMsgInvalid(QStringLiteral("نرخ بهره"));
        return;
    }
    if (!ADO_RecieveInfo.isOpen()) return;
    ADO_RecieveInfo.checkBrowseMode();
    for (int r = 1; r <= ADO_RecieveInfo.recordCount(); ++r) {
        ADO_RecieveInfo.setRecNo(r);
        ADO_RecieveInfo.setValue(QStringLiteral("PercentPay"), rate.isEmpty() ? QStringLiteral("0") : rate);
        ADO_RecieveInfo.post();
    }
    try {
        pRefigure();
        vChange = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Sal_RecieveInfo::fSaveSchedule()
{
    if (fAccessDenied(QStringLiteral("ثبت اقساط"), fSaleRight(3277))) return false;
    try {
        const QString rows = QString::fromUtf8(fRowsJson());
        pSalSavePayMent(vRefRecNo, rows, vVersion);
        pReadSchedule();
    } catch (const SqlError &error) {
        // Changed by another user meanwhile: the schedule as stored now, on the user's word.
        if (fRefusedReadAgain(error)) {
            try {
                pReadSchedule();
                vChange = false;
            } catch (const SqlError &again) {
                pMsgSqlError(again);
            }
        }
        return false;
    }
    pMsgInfo(QStringLiteral("اطلاعات ثبت شد."));
    vChange = false;
    return true;
}

void TForm_Sal_RecieveInfo::pDeleteSchedule()
{
    if (fAccessDenied(QStringLiteral("حذف اقساط"), fSaleRight(3278))) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pSalDeletePayMent(vRefRecNo);
        pReadSchedule();
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
        return;
    }
    vChange = false;
    pBalloonStatus(8);
}

void TForm_Sal_RecieveInfo::AclNewExecute()
{
    if (!ADO_RecieveInfo.isOpen()) return;
    ADO_RecieveInfo.checkBrowseMode();
    ADO_RecieveInfo.append();
    ADO_RecieveInfo.setValue(QStringLiteral("PercentPay"), QStringLiteral("0"));
    MyDBGrid_RecieveInfo->setFocus();
    vChange = true;
}

void TForm_Sal_RecieveInfo::AclDeleteExecute()
{
    if (!ADO_RecieveInfo.isOpen() || ADO_RecieveInfo.isEmpty()) return;
    ADO_RecieveInfo.deleteRecord();
    pBalloonStatus(8);
    vChange = true;
}

void TForm_Sal_RecieveInfo::reject()
{
    if (vChange && fMsgYesNo(QStringLiteral("آیا اطلاعات ثبت شود")) == mrYes && !fSaveSchedule()) return;
    vChange = false;
    TFormBase::reject();
}

QAction *SaleInstalments::fAddAction(TForm_Sal_SaleDocuments *window)
{
    auto *action = new QAction(QStringLiteral("اطلاعات وصول"), window);
    action->setObjectName(QStringLiteral("AclRecieveInfo"));
    action->setToolTip(QStringLiteral("رآس گیری اقساط"));
    QObject::connect(action, &QAction::triggered, window, [window] {
        if (window->fEditing() || window->vRecNo == 0) return;
        if (fAccessDenied(QStringLiteral("اطلاعات وصول"), fSaleRight(3276))) return;
        TForm_Sal_RecieveInfo form(window);
        form.pManageForm(window->vRecNo, window->MyEdit_DocumentDate->text(), window->MyEdit_SumTot->text());
        form.exec();
    });
    return action;
}
