#include "tax/Unit_Fee_ShortReportTaxFee.h"

#include "tax/Unit_Fee_ShortReportTaxFeeData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"
#include "tax/Unit_Fee_TaxFile.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QSqlRecord>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList PayTypes{QStringLiteral("چک شخصي"),      QStringLiteral("پرداخت با کارت اعتباري"),
                           QStringLiteral("انتقال بانکي"), QStringLiteral("سفته"),
                           QStringLiteral("چک تضمين شده"), QStringLiteral("واريزنقدي"),
                           QStringLiteral("واريزخزانه"),   QStringLiteral("ارائه ليست بدون پرداخت ماليات")};
const QStringList Banks{QStringLiteral("ساير بانکها"),
                        QStringLiteral("بانک انصار"),
                        QStringLiteral("بانک توسعه تعاون"),
                        QStringLiteral("بانک مرکزي ايران"),
                        QStringLiteral("بانک شهر"),
                        QStringLiteral("بانک دي"),
                        QStringLiteral("بانک توسعه صادرات ايران"),
                        QStringLiteral("بانک اقتصاد نوين"),
                        QStringLiteral("بانک قرض الحسنه مهر ايران"),
                        QStringLiteral("بانک حکمت ايرانيان"),
                        QStringLiteral("بانک صنعت و معدن"),
                        QStringLiteral("بانک کار آفرين"),
                        QStringLiteral("بانک کشاورزي"),
                        QStringLiteral("بانک مسکن"),
                        QStringLiteral("بانک ملت"),
                        QStringLiteral("بانک ملي ايران"),
                        QStringLiteral("بانک پارسيان"),
                        QStringLiteral("بانک پاسارگاد"),
                        QStringLiteral("پست بانک"),
                        QStringLiteral("بانک رفاه کارکران"),
                        QStringLiteral("بانک صادرات"),
                        QStringLiteral("بانک سامان"),
                        QStringLiteral("بانک سرمايه"),
                        QStringLiteral("بانک سپه"),
                        QStringLiteral("بانک سينا"),
                        QStringLiteral("باتک تات"),
                        QStringLiteral("بانک تجارت"),
                        QStringLiteral("بانک گردشگري"),
                        QStringLiteral("بانک رسالت")};
} // namespace

QString fTaxBankName(int indexBank)
{
    return indexBank > 0 ? Banks.value(indexBank - 1) : QString();
}

namespace {
// Typed boxes: column, caption, digits only; the totals up to last month (J, K, L) stand beside the month's
// (D, E, F), on their rows.
const QList<std::tuple<const char *, const char *, bool>> Typed{
    {"DThisMonth", "جريمه عدم تسليم به موقع خلاصه ليست 2%", true},
    {"EThisMonth", "جريمه عدم پرداخت به موقع ماليات 20%", true},
    {"FThisMonth", "بدهي مالياتي", true},
    {"JOldMonth", "", true},
    {"KOldMonth", "", true},
    {"LOldMonth", "", true},
    {"DateNews", "تاريخ ثبت روزنامه:", false},
    {"TotalPersonel", "تعداد کل کارکنان:", true},
    {"ExternalPersonel", "تعداد کارکنان خارجي:", true},
    {"SerialMoney", "سري چک:", true},
    {"DateMoney", "تاريخ:", false},
    {"ArmName", "شعبه:", false},
    {"Account", "حساب بانکي :", false},
    {"PayPrice", "مبلغ:", true},
    {"NORegister", "ش رسيد مالياتي :", false},
    {"DateRegister", "ت رسيد مالياتي :", false}};
const QList<std::pair<const char *, const char *>> Computed{
    {"AThisMonth", "حقوق پرداختي ماه جاري"},  {"BThisMonth", "معافيت ماه جاري"},
    {"CThisMonth", "ماليات ماه جاري"},        {"GOldMonth", "جمع حقوق تا ماه گذشته"},
    {"HOldMonth", "جمع معافيت تا ماه گذشته"}, {"IOldMonth", "جمع ماليات تا ماه گذشته"}};

// The typed boxes whose columns are texts, not amounts.
const QSet<QString> TextColumns{QStringLiteral("DateNews"),     QStringLiteral("DateMoney"),
                                QStringLiteral("DateRegister"), QStringLiteral("SerialMoney"),
                                QStringLiteral("ArmName"),      QStringLiteral("Account"),
                                QStringLiteral("NORegister")};

QString fAmountText(const QVariant &value)
{
    const auto money = Money::fromText(value.toString());
    return money ? fFormatNumber(*money) : QString();
}
} // namespace

TForm_Fee_ShortReportTaxFee::TForm_Fee_ShortReportTaxFee(int year, int month, QWidget *parent)
    : TFormBase(parent), vYear(year), vMonth(month)
{
    setObjectName(QStringLiteral("Form_Fee_ShortReportTaxFee"));
    setWindowTitle(QStringLiteral("خلاصه ليست و تغييرات ماليات بر حقوق"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeArm")};
    pSetRight(Verb::New, RightTaxSummaryNew);
    pSetRight(Verb::Edit, RightTaxSummaryEdit);
    pSetRight(Verb::Delete, RightTaxSummaryDelete);
    ADO_DefineArmTax = new DataSet(this);
    pOpenFeeTaxSummaryOffices(*ADO_DefineArmTax);
    auto *grid = new QGridLayout;
    // The penalties and the debt of the month (D, E, F) beside their totals up to last month (J, K, L).
    grid->addWidget(new QLabel(QStringLiteral("ماه جاري:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("جمع تا ماه گذشته:"), this), 0, 2);
    int penalty = 0;
    int place = 12; // the other boxes from row 4 on, three to a row
    QList<QWidget *> editable;
    for (const auto &[column, caption, digits] : Typed) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QStringLiteral("MyEdit_") + QLatin1String(column));
        if (digits) box->SetEditMode(edDigit);
        box->setMaxLength(QLatin1String(column).startsWith(QLatin1String("Date")) ? 10 : 20);
        vBoxes.insert(QLatin1String(column), box);
        if (penalty < 6) {
            if (penalty < 3) grid->addWidget(new QLabel(QString::fromUtf8(caption), this), 1 + penalty, 0);
            grid->addWidget(box, 1 + penalty % 3, 1 + penalty / 3);
            ++penalty;
        } else {
            grid->addWidget(new QLabel(QString::fromUtf8(caption), this), place / 3, (place % 3) * 2);
            grid->addWidget(box, place / 3, (place % 3) * 2 + 1);
            ++place;
        }
        editable << box;
    }
    ComboBox_PayType = fCombo(this, "ComboBox_PayType", PayTypes);
    ComboBox_Bank = fCombo(this, "ComboBox_Bank", QStringList{QString()} + Banks);
    connect(ComboBox_PayType, &QComboBox::currentIndexChanged, this, [this] { pPayTypeChanged(); });
    for (const auto &[caption, box] : {std::pair<const char *, QWidget *>{"نحوه پرداخت:", ComboBox_PayType},
                                       std::pair<const char *, QWidget *>{"بانک:", ComboBox_Bank}}) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), place / 3, (place % 3) * 2);
        grid->addWidget(box, place / 3, (place % 3) * 2 + 1);
        editable << box;
        ++place;
    }
    place = ((place + 2) / 3) * 3;
    for (const auto &[column, caption] : Computed) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(column));
        vFigures.insert(QLatin1String(column), label);
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), place / 3, (place % 3) * 2);
        grid->addWidget(label, place / 3, (place % 3) * 2 + 1);
        ++place;
    }
    Label_Tax = new QLabel(this);
    Label_Tax->setObjectName(QStringLiteral("Label_Tax"));
    AclFloppy = fAddAction("AclFloppy", QStringLiteral("ايجاد فايل"), [this] {
        if (!vHasRow) return;
        QStringList missing;
        try {
            missing = fFeeTaxItemsOutsideLines();
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
            return;
        }
        if (!missing.isEmpty() &&
            fMsgConfirm(QStringLiteral("لیست عواملی که در فرمول عوامل محاسبه فایل مالیات وجود ندارد") +
                        QStringLiteral(":\n") + missing.join(u'\n')) != mrYes)
            return;
        TForm_Fee_TaxFile files(vYear, vMonth, fCodeArm(), this);
        fShowFormModal(files);
    });
    MyDBGrid_ListArm = fListGrid(ADO_DefineArmTax,
                                 {{QStringLiteral("NameArm"), QStringLiteral("عنوان واحد مالياتي")},
                                  {QStringLiteral("NoArm"), QStringLiteral("کد واحد مالياتي")},
                                  {QStringLiteral("FileNO"), QStringLiteral("شماره پرونده")},
                                  {QStringLiteral("NameCity"), QStringLiteral("نام شهر")},
                                  {QStringLiteral("TeleArm"), QStringLiteral("شماره تماس")}},
                                 this);
    MyDBGrid_ListArm->setObjectName(QStringLiteral("MyDBGrid_ListArm"));
    MyDBGrid_ListArm->setMaximumHeight(140);
    ADO_Print = new DataSet(this);
    const QList<QAction *> prints = fTaxPrintActions(
        this, QStringLiteral("Rep_Fee_ShortTaxFee"), ADO_Print,
        [this](bool design) {
            if (!vHasRow && !design) return false;
            const int bank = ComboBox_Bank->currentIndex();
            return fOpenTaxPrint([&] {
                pOpenFeeTaxSummaryPrint(*ADO_Print, vYear, vMonth, fCodeArm(), fTaxBankName(bank),
                                        ComboBox_PayType->currentText(), fTaxMonthTitle(vYear, vMonth));
            });
        },
        AclPrinting,
        // The fill reads the same saved summary for its digit cells and the office's facts.
        [this] {
            return QVariantMap{{QStringLiteral("Year"), vYear},
                               {QStringLiteral("Month"), vMonth},
                               {QStringLiteral("CodeArm"), fCodeArm()}};
        });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFloppy});
    toolBar->addActions(prints);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *tax = new QHBoxLayout;
    tax->addWidget(new QLabel(QStringLiteral("کارفرما: ") + Session.CompanyTitle, this), 1);
    tax->addWidget(new QLabel(QStringLiteral("مبلغ ماليات :"), this));
    tax->addWidget(Label_Tax);
    tax->addWidget(new QLabel(QStringLiteral("ريال"), this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_ListArm);
    layout->addLayout(tax);
    layout->addLayout(grid);
    addEditControls(editable);
    addBrowseControls({MyDBGrid_ListArm});
    pReOpenDataSet(*ADO_DefineArmTax, QString());
    setDataSet(ADO_DefineArmTax);
    resize(1100, 600);
}

TForm_Fee_ShortReportTaxFee::~TForm_Fee_ShortReportTaxFee()
{
    setDataSet(nullptr);
}

int TForm_Fee_ShortReportTaxFee::fCodeArm() const
{
    return ADO_DefineArmTax->value(QStringLiteral("CodeArm")).toInt();
}

void TForm_Fee_ShortReportTaxFee::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    if (fEditing()) return;
    AclNew->setEnabled(!ADO_DefineArmTax->isEmpty() && !vHasRow);
    AclEdit->setEnabled(vHasRow);
    AclDelete->setEnabled(vHasRow);
    AclFloppy->setEnabled(vHasRow);
    AclPrinting->setEnabled(vHasRow);
}

void TForm_Fee_ShortReportTaxFee::AclFetchExecute()
{
    AclClearExecute();
    const std::optional<QSqlRecord> saved = fFeeTaxSummary(vYear, vMonth, fCodeArm());
    vHasRow = saved.has_value();
    vVersion = vHasRow ? saved->value(RecordVersionColumn.toLower()) : QVariant();
    if (!vHasRow) {
        pShowFigures();
        return;
    }
    const QSqlRecord &record = *saved;
    const auto value = [&](const QString &column) { return record.value(column.toLower()); };
    for (auto it = vBoxes.begin(); it != vBoxes.end(); ++it) {
        const QVariant v = value(it.key());
        if (v.isNull()) continue; // left empty when saved
        // Amounts and counts without their stored decimals; the texts (a cheque serial, an account, a
        // receipt) as typed, leading zeros kept.
        const auto number = Money::fromText(v.toString());
        it.value()->setText(number && !TextColumns.contains(it.key()) ? number->toString().section(u'.', 0, 0)
                                                                      : v.toString());
    }
    for (auto it = vFigures.begin(); it != vFigures.end(); ++it)
        it.value()->setText(fAmountText(value(it.key())));
    Label_Tax->setText(fAmountText(value(QStringLiteral("CThisMonth"))));
    ComboBox_PayType->setCurrentIndex(qMax(0, value(QStringLiteral("PayType")).toInt() - 1));
    ComboBox_Bank->setCurrentIndex(value(QStringLiteral("IndexBank")).toInt());
}

void TForm_Fee_ShortReportTaxFee::AclClearExecute()
{
    vHasRow = false;
    for (TMyEdit *box : vBoxes)
        box->clear();
    for (QLabel *label : vFigures)
        label->clear();
    Label_Tax->clear();
    ComboBox_PayType->setCurrentIndex(0);
    ComboBox_Bank->setCurrentIndex(0);
}

// The office's figures of the month as the server computes them now.
void TForm_Fee_ShortReportTaxFee::pShowFigures()
{
    const std::optional<QSqlRecord> figures = fFeeTaxSummaryFigures(vYear, vMonth, fCodeArm());
    if (!figures) return;
    const QSqlRecord &record = *figures;
    for (auto it = vFigures.begin(); it != vFigures.end(); ++it)
        it.value()->setText(fAmountText(record.value(it.key().toLower())));
    Label_Tax->setText(fAmountText(record.value(QStringLiteral("cthismonth"))));
    if (fEditing()) {
        vBoxes.value(QStringLiteral("TotalPersonel"))
            ->setText(record.value(QStringLiteral("totalpersonel")).toString());
        vBoxes.value(QStringLiteral("ExternalPersonel"))
            ->setText(record.value(QStringLiteral("externalpersonel")).toString());
    }
}

void TForm_Fee_ShortReportTaxFee::AclNewExecute()
{
    pMsgInfo(
        QStringLiteral("کاربر گرامی، الزاما بررسی کنید مبلغ ریز و خلاصه دیسکت مالیات حقوق با هم برابر باشند و"
                       " همچنین تعداد پرسنل با لیست حقوق مطابقت داشته باشد!"));
    if (fFeeTaxSummaryLater(vYear, vMonth, fCodeArm())) {
        pMsgError(QStringLiteral("بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل ایجاد نمی باشد"));
        return;
    }
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pShowFigures();
    pPayTypeChanged();
}

// Only a personal cheque or a credit card names a bank; only a cheque its serial.
void TForm_Fee_ShortReportTaxFee::pPayTypeChanged()
{
    const int kind = ComboBox_PayType->currentIndex() + 1;
    const bool bank = kind == 1 || kind == 2;
    for (const char *column : {"ArmName", "Account"}) {
        TMyEdit *box = vBoxes.value(QLatin1String(column));
        if (!bank) box->clear();
        box->setEnabled(bank);
    }
    if (!bank) ComboBox_Bank->setCurrentIndex(0);
    ComboBox_Bank->setEnabled(bank);
    TMyEdit *serial = vBoxes.value(QStringLiteral("SerialMoney"));
    if (kind != 1) serial->clear();
    serial->setEnabled(kind == 1);
}

void TForm_Fee_ShortReportTaxFee::pSave()
{
    QJsonObject values;
    for (auto it = vBoxes.begin(); it != vBoxes.end(); ++it)
        values.insert(it.key(), it.value()->text().trimmed().remove(u','));
    values.insert(QStringLiteral("PayType"), QString::number(ComboBox_PayType->currentIndex() + 1));
    values.insert(QStringLiteral("IndexBank"), QString::number(ComboBox_Bank->currentIndex()));
    pSaveFeeTaxSummary(vYear, vMonth, fCodeArm(), vNew, values, vNew ? QVariant() : vVersion);
}

void TForm_Fee_ShortReportTaxFee::pDelete()
{
    pDeleteFeeTaxSummary(vYear, vMonth, fCodeArm());
}

QVariantList TForm_Fee_ShortReportTaxFee::fSavedKey() const
{
    return {fCodeArm()};
}

void TForm_Fee_ShortReportTaxFee::pPrintPercentList(QWidget *window, int year, int month, ListPrint kind)
{
    DataSet rows;
    const QString title = QStringLiteral("ریز گزارش مالیات تکلیفی ساعتی / استخدامی  / ") +
                          fSolarMonthName(month) + QStringLiteral(" ماه سال ") + QString::number(year);
    if (!fOpenTaxPrint([&] { pOpenFeePercentTaxList(rows, year, month, title); })) return;
    if (kind != ListPrint::Design && !fTaxPrintHasRows(rows)) return;
    pPrintList(window, kind, QStringLiteral("Rep_Fee_ShortCentTax"), rows);
}
