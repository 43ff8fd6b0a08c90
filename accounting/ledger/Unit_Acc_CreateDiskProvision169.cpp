#include "ledger/Unit_Acc_CreateDiskProvision169.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_CreateDiskProvision169Data.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace {
const QString BuyTable = QStringLiteral("Kharid_Detail");
const QString SaleTable = QStringLiteral("Foroush_Detail");
const QString TreatyTable = QStringLiteral("Daryaft_Detail");
const QString TaxpayerTable = QStringLiteral("Moshakhasat");

// The taxpayer's details from the company definition and its tax office, in the file's columns and
// captions (the country is written but not shown).
const QList<QPair<QString, QString>> TaxpayerColumns{
    {QStringLiteral("companyNameField"), QStringLiteral("نام شخص حقیقی / حقوقی")},
    {QStringLiteral("oldEconomicNoField"), QStringLiteral("کد اقتصادی قدیم")},
    {QStringLiteral("newEconomicNoField"), QStringLiteral("کد اقتصادی جدید")},
    {QStringLiteral("nationalCodeField"), QStringLiteral("کد ملی")},
    {QStringLiteral("taxPayerTypeField"), QStringLiteral("نوع مودی مالیاتی")},
    {QStringLiteral("postalCodeField"), QStringLiteral("کد پستی")},
    {QStringLiteral("countryField"), QString()},
    {QStringLiteral("telCodeField"), QStringLiteral("پیش شماره تلفن")},
    {QStringLiteral("telNoField"), QStringLiteral("تلفن")},
    {QStringLiteral("faxNoField"), QStringLiteral("فکس")},
    {QStringLiteral("registrationNoField"), QStringLiteral("شماره ثبت")},
    {QStringLiteral("hozehField"), QStringLiteral("حوزه مالیاتی")},
    {QStringLiteral("Address"), QStringLiteral("آدرس")},
    {QStringLiteral("ShahrCode"), QStringLiteral("کد شهر")},
    {QStringLiteral("EdareKolCode"), QStringLiteral("کد اداره کل امورمالیاتی")},
    {QStringLiteral("UserName"), QStringLiteral("نام کاربری/کد رهگیری")},
    {QStringLiteral("Band"), QStringLiteral("مشمول بند")},
    {QStringLiteral("SabteNam"), QStringLiteral("وضعیت ثبت نام کد اقتصادی")},
    {QStringLiteral("MoadyName"), QStringLiteral("نام و نام خانوادگی مودی اصلی/ مدیرعامل")},
    {QStringLiteral("Tabeiat"), QStringLiteral("تابعیت")},
    {QStringLiteral("MobileNo"), QStringLiteral("موبایل")}};

// The grid's columns of a report; the party's columns name the seller (purchases) or the buyer (sales).
QList<QPair<QString, QString>> fColumns(bool buy)
{
    const QString p = buy ? QStringLiteral("Foroushande") : QStringLiteral("Kharidar");
    QList<QPair<QString, QString>> columns{
        {QStringLiteral("IsSelected"), QStringLiteral("انتخاب برای ارسال")}};
    if (buy) columns << qMakePair(QStringLiteral("IsCategory"), QStringLiteral("تجمیع"));
    columns << qMakePair(QStringLiteral("FactorNo"), QStringLiteral("ش سند"))
            << qMakePair(QStringLiteral("FactorDate"), QStringLiteral("تاریخ سند"))
            << qMakePair(QStringLiteral("KalaTypeName"), QStringLiteral("نوع کالا"))
            << qMakePair(QStringLiteral("KalaKhadamatName"), QStringLiteral("شرح کالا"))
            << qMakePair(QStringLiteral("KalaCode"), QStringLiteral("شناسه کالا"))
            << qMakePair(QStringLiteral("BargashtType"), QStringLiteral("برگشتی"))
            << qMakePair(QStringLiteral("Price"), QStringLiteral("مبلغ کالا"))
            << qMakePair(QStringLiteral("MaliatArzeshAfzoodeh"), QStringLiteral("ارزش افزوده"))
            << qMakePair(QStringLiteral("AvarezArzeshAfzoodeh"), QStringLiteral("عوارض"))
            << qMakePair(QStringLiteral("SayerAvarez"), QStringLiteral("سایر عوارض"))
            << qMakePair(QStringLiteral("TakhfifPrice"), QStringLiteral("مبلغ تخفیف"))
            << qMakePair(QStringLiteral("MaliatMaksoore"), QStringLiteral("مالیات مکسوره"))
            << qMakePair(buy ? QStringLiteral("HCForoushandeTypeName") : QStringLiteral("HCKharidarTypeName"),
                         QStringLiteral("نوع شخص"))
            << qMakePair(p + QStringLiteral("PostCode"), QStringLiteral("کد پستی"))
            << qMakePair(p + QStringLiteral("PerCityCode"), QStringLiteral("کد شهر"))
            << qMakePair(p + QStringLiteral("Tell"), QStringLiteral("تلفن"))
            << qMakePair(p + QStringLiteral("Address"), QStringLiteral("آدرس"))
            << qMakePair(p + QStringLiteral("Name"), QStringLiteral("نام"))
            << qMakePair(p + QStringLiteral("LastNameSherkatName"), QStringLiteral("نام شرکت/نام خانوادگی"))
            << qMakePair(p + QStringLiteral("EconomicNO"), QStringLiteral("شماره اقتصادی"))
            << qMakePair(p + QStringLiteral("NationalCode"), QStringLiteral("شناسه ملی"))
            << qMakePair(QStringLiteral("KindPersonaName"), QStringLiteral("نوع فروشنده"))
            << qMakePair(QStringLiteral("StateCode"), QStringLiteral("کد استان"))
            << qMakePair(QStringLiteral("CityCode"), QStringLiteral("کد شهر"))
            << qMakePair(QStringLiteral("ArzType"), QStringLiteral("نوع ارز"))
            << qMakePair(QStringLiteral("Arz_Price"), QStringLiteral("مبلغ ارزی"))
            << qMakePair(QStringLiteral("Arz_MaliatArzeshAfzoodeh"), QStringLiteral("مبلغ ارزی ارزش افزوده"))
            << qMakePair(QStringLiteral("Arz_AvarezArzeshAfzoodeh"), QStringLiteral("مبلغ ارزی عوارض"))
            << qMakePair(QStringLiteral("Arz_SayerAvarez"), QStringLiteral("مبلغ ارزی سایر"))
            << qMakePair(QStringLiteral("Arz_TakhfifPrice"), QStringLiteral("مبلغ ارزی تخفیف"))
            << qMakePair(QStringLiteral("ArzBarabari_Price"), QStringLiteral("نرخ برابری ارز"))
            << qMakePair(QStringLiteral("ArzBarabari_TakhfifPrice"), QStringLiteral("نرخ برابری ارز تخفیف"))
            << qMakePair(QStringLiteral("MoadelRialiPrice"), QStringLiteral("معادل ریالی"))
            << qMakePair(QStringLiteral("MoadelRialiTakhfifPrice"), QStringLiteral("معادل ریالی تخفیف"))
            << qMakePair(QStringLiteral("FactorNo"), QStringLiteral("شماره فاکتور"))
            << qMakePair(QStringLiteral("FactorDate"), QStringLiteral("تاریخ فاکتور"))
            << qMakePair(QStringLiteral("SanadNO"), QStringLiteral("شماره سند حسابداری"))
            << qMakePair(QStringLiteral("SanadDate"), QStringLiteral("تاریخ سند حسابداری"));
    return columns;
}

// The sale-contract report's columns in the file's order, with their captions; the tick first.
const QList<QPair<QString, QString>> TreatyColumns{
    {QStringLiteral("IsSelected"), QStringLiteral("انتخاب برای ارسال")},
    {QStringLiteral("Radif"), QStringLiteral("ردیف")},
    {QStringLiteral("ReportType"), QStringLiteral("نوع گزارش")},
    {QStringLiteral("BargashtType"), QStringLiteral("برگشتی")},
    {QStringLiteral("K_TypeCode"), QStringLiteral("نوع شخص")},
    {QStringLiteral("K_Name"), QStringLiteral("نام")},
    {QStringLiteral("K_LastNameSherkatName"), QStringLiteral("نام شرکت/نام خانوادگی")},
    {QStringLiteral("K_Tabeiat"), QStringLiteral("تابعیت")},
    {QStringLiteral("K_NationalCode"), QStringLiteral("شناسه ملی")},
    {QStringLiteral("K_EconomicNO"), QStringLiteral("شماره اقتصادی")},
    {QStringLiteral("K_PostCode"), QStringLiteral("کد پستی")},
    {QStringLiteral("K_TellPishCode"), QStringLiteral("پیش شماره")},
    {QStringLiteral("K_Tell"), QStringLiteral("تلفن")},
    {QStringLiteral("K_Address"), QStringLiteral("آدرس")},
    {QStringLiteral("StateCode"), QStringLiteral("کد استان")},
    {QStringLiteral("CityCode"), QStringLiteral("کد شهر")},
    {QStringLiteral("GharardadSubject"), QStringLiteral("موضوع قرارداد")},
    {QStringLiteral("GharardadDate"), QStringLiteral("تاریخ قرارداد")},
    {QStringLiteral("GharardadNumber"), QStringLiteral("شماره قرارداد")},
    {QStringLiteral("TotalPrice"), QStringLiteral("مبلغ کل قرارداد")},
    {QStringLiteral("SuratVaziatNumber"), QStringLiteral("شماره صورت وضعیت")},
    {QStringLiteral("SuratVaziatDate"), QStringLiteral("تاریخ صورت وضعیت")},
    {QStringLiteral("DaryaftDate"), QString()},
    {QStringLiteral("Nakhales"), QStringLiteral("مبلغ ناخالص")},
    {QStringLiteral("KhalesPrice"), QStringLiteral("مبلغ خالص")},
    {QStringLiteral("MaliatMaksooreh"), QStringLiteral("کسورات")},
    {QStringLiteral("MaliatArzeshAfzoodeh"), QStringLiteral("ارزش افزوده")},
    {QStringLiteral("AvarezArzeshAfzoodeh"), QStringLiteral("عوارض")},
    {QStringLiteral("SayerAvarez"), QStringLiteral("سایر عوارض")},
    {QStringLiteral("ArzType"), QStringLiteral("کد نوع ارز")},
    {QStringLiteral("Arz_TotalPrice"), QStringLiteral("مبلغ ارزی قرارداد")},
    {QStringLiteral("Arz_Nakhales"), QStringLiteral("مبلغ ارزی ناخالص")},
    {QStringLiteral("Arz_Khales"), QStringLiteral("ملبغ ارزی خالص")},
    {QStringLiteral("Arz_MaliatMaksooreh"), QStringLiteral("مبلغ ارزی کسورات")},
    {QStringLiteral("Arz_MaliatArzeshAfzoodeh"), QStringLiteral("مبلغ ارزی مالیات")},
    {QStringLiteral("Arz_AvarezArzeshAfzoodeh"), QStringLiteral("ملبغ ارزی عوارض")},
    {QStringLiteral("Arz_SayerAvarez"), QStringLiteral("مبلغ ارزی سایر عوارض")},
    {QStringLiteral("ArzBarabari_NaKhales"), QStringLiteral("نرخ برابری ارز مبلغ ناخالص")},
    {QStringLiteral("ArzBarabari_Khales"), QStringLiteral("نرخ برابری ارز مبلغ خالص")},
    {QStringLiteral("ArzBarabari_MaliatMaksooreh"), QStringLiteral("نرخ برابری ارز مبلغ مالیات مکسوره")},
    {QStringLiteral("ArzBarabari_MaliatArzeshAfzoodeh"), QStringLiteral("نرخ برابری ارز مالیات ارزش افزوده")},
    {QStringLiteral("ArzBarabari_SayerAvarez"), QStringLiteral("نرخ برابری ارز سایر عوارض")},
    {QStringLiteral("MoadelRialiNaKhales"), QStringLiteral("معادل ریالی مبلغ ارزی ناخالص")},
    {QStringLiteral("MoadelRialiKosoorat"), QStringLiteral("معادل ریالی مبلغ ارزی کسورات")},
    {QStringLiteral("MoadelRialiKhales"), QStringLiteral("معادل ریالی مبلغ ارزی خالص")},
    {QStringLiteral("MoadelRialiMaliatArzeshAfzoodeh"),
     QStringLiteral("معادل ریالی مبلغ ارزی مالیات ارزش افزوده")},
    {QStringLiteral("MoadelRialiAvarezArzeshAfzoodeh"),
     QStringLiteral("معادل ریالی مبلغ ارزی عوارض ارزش افزوده")},
    {QStringLiteral("MoadelRialiSayerAvarez"), QStringLiteral("معادل ریالی مبلغ ارزی سایر عوارض")},
    {QStringLiteral("SanadNO"), QStringLiteral("شماره سند حسابداری")},
    {QStringLiteral("SanadDate"), QStringLiteral("تاریخ سند حسابداری به شمسی")}};

// The amount columns the grid totals, by report.
const QStringList SumFields{QStringLiteral("Price"), QStringLiteral("MaliatArzeshAfzoodeh"),
                            QStringLiteral("AvarezArzeshAfzoodeh"), QStringLiteral("SayerAvarez"),
                            QStringLiteral("TakhfifPrice")};
const QStringList TreatySumFields{
    QStringLiteral("TotalPrice"),           QStringLiteral("Nakhales"),
    QStringLiteral("KhalesPrice"),          QStringLiteral("MaliatMaksooreh"),
    QStringLiteral("MaliatArzeshAfzoodeh"), QStringLiteral("AvarezArzeshAfzoodeh")};

// The file's columns of a table: the currency block only for a row whose currency has a tax-authority code.
struct FileLayout
{
    QStringList head, currency, tail;
};

// The sale-contract table: its columns up to the currency's code, the currency block, the voucher.
FileLayout fTreatyLayout()
{
    FileLayout layout;
    QStringList *part = &layout.head;
    for (const auto &column : TreatyColumns) {
        const QString &field = column.first;
        if (field == QLatin1String("IsSelected") || field == QLatin1String("Radif")) continue;
        if (field == QLatin1String("Arz_TotalPrice")) part = &layout.currency;
        if (field == QLatin1String("SanadNO")) part = &layout.tail;
        *part << field;
    }
    return layout;
}

FileLayout fLayout(bool buy)
{
    const QString p = buy ? QStringLiteral("Foroushande") : QStringLiteral("Kharidar");
    const QString t = buy ? QStringLiteral("HCForoushande") : QStringLiteral("HCKharidar");
    FileLayout layout;
    layout.head = QStringList{QStringLiteral("Sarjam"),
                              QStringLiteral("IsHagholAmalKari"),
                              QStringLiteral("KalaType"),
                              QStringLiteral("KalaKhadamatName"),
                              QStringLiteral("KalaCode"),
                              QStringLiteral("BargashtType"),
                              QStringLiteral("Price"),
                              QStringLiteral("MaliatArzeshAfzoodeh"),
                              QStringLiteral("AvarezArzeshAfzoodeh"),
                              QStringLiteral("SayerAvarez"),
                              QStringLiteral("TakhfifPrice"),
                              QStringLiteral("MaliatMaksoore"),
                              t + QStringLiteral("TypeCode"),
                              p + QStringLiteral("PostCode"),
                              p + QStringLiteral("PerCityCode"),
                              p + QStringLiteral("Tell"),
                              p + QStringLiteral("Address"),
                              p + QStringLiteral("Name"),
                              p + QStringLiteral("LastNameSherkatName"),
                              p + QStringLiteral("EconomicNO"),
                              p + QStringLiteral("NationalCode"),
                              t + QStringLiteral("Type1Code"),
                              QStringLiteral("StateCode"),
                              QStringLiteral("CityCode"),
                              QStringLiteral("ArzType"),
                              QStringLiteral("Arz_Price")};
    const QStringList amounts{QStringLiteral("Arz_MaliatArzeshAfzoodeh"),
                              QStringLiteral("Arz_AvarezArzeshAfzoodeh"), QStringLiteral("Arz_SayerAvarez"),
                              QStringLiteral("Arz_TakhfifPrice")};
    const QStringList rates{QStringLiteral("ArzBarabari_Price"), QStringLiteral("ArzBarabari_TakhfifPrice")};
    layout.currency = buy ? rates + amounts : amounts + rates;
    layout.currency << QStringLiteral("MoadelRialiPrice") << QStringLiteral("MoadelRialiTakhfifPrice");
    layout.tail = QStringList{QStringLiteral("FactorNo"), QStringLiteral("FactorDate"),
                              QStringLiteral("SanadNO"), QStringLiteral("SanadDate")};
    return layout;
}

// Codes, names and dates stay texts in the file; the rest are numbers.
bool fTextColumn(const QString &field)
{
    static const QStringList endings{
        QStringLiteral("Name"),         QStringLiteral("PostCode"), QStringLiteral("PerCityCode"),
        QStringLiteral("Tell"),         QStringLiteral("Address"),  QStringLiteral("EconomicNO"),
        QStringLiteral("NationalCode"), QStringLiteral("FactorNo"), QStringLiteral("Date"),
        QStringLiteral("Subject"),      QStringLiteral("Number"),   QStringLiteral("PishCode")};
    for (const QString &ending : endings)
        if (field.endsWith(ending)) return true;
    return false;
}

QVariant fFileValue(const QString &field, const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty()) return {};
    if (fTextColumn(field)) return value.toString();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok ? QVariant(number) : QVariant(value.toString());
}

QPushButton *fButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

TForm_Acc_CreateDiskProvision169::TForm_Acc_CreateDiskProvision169(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CreateDiskProvision169"));
    setWindowTitle(QStringLiteral("تهيه ديسکت گزارشات ماده  169 مكرر قانون ماليات هاي مستقيم"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Report = new DataSet(this);
    AclCategory = fAddAction("AclCategory", QStringLiteral("تجمیع ردیف های انتخاب شده"),
                             [this] { AclCategoryExecute(); });
    AclSend = fAddAction("AclSend", QStringLiteral("ارسال اطلاعات"), [this] { AclSendExecute(); });
    AclExcel = fAddAction("AclExcel", QStringLiteral("ارسال به اکسل"), [this] { AclExcelExecute(); });
    AclDownload = fAddAction("AclDownload", QStringLiteral("دانلود نرم افزار از سايت"),
                             [this] { AclDownloadExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclCategory, AclSend, AclExcel, AclDownload});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *create = new QWidget(PageControl);
    auto *createLayout = new QVBoxLayout(create);

    auto *period =
        new QGroupBox(QStringLiteral("تهيه گزارش ماده 169 مکرر قانون ماليات هاي مستقيم در فصل"), create);
    auto *periodLayout = new QHBoxLayout(period);
    periodLayout->addWidget(new QLabel(QStringLiteral("*تعيين سال:"), period));
    ComboBox_Year = new QComboBox(period);
    ComboBox_Year->setObjectName(QStringLiteral("ComboBox_Year"));
    periodLayout->addWidget(ComboBox_Year);
    RadioGroup_Season = new QButtonGroup(this);
    int id = 0;
    for (const char *season : {"بهار", "تابستان", "پاييز", "زمستان", "سالانه"}) {
        auto *radio = new QRadioButton(QString::fromUtf8(season), period);
        radio->setObjectName(QStringLiteral("Radio_Season%1").arg(id));
        RadioGroup_Season->addButton(radio, id++);
        periodLayout->addWidget(radio);
    }
    periodLayout->addStretch();
    createLayout->addWidget(period);

    auto grouping = [this](QWidget *parent, const QString &title, const QList<QPair<QString, int>> &choices) {
        auto *box = new QGroupBox(title, parent);
        auto *layout = new QHBoxLayout(box);
        auto *group = new QButtonGroup(this);
        for (const auto &choice : choices) {
            auto *radio = new QRadioButton(choice.first, box);
            group->addButton(radio, choice.second);
            layout->addWidget(radio);
        }
        group->button(1)->setChecked(true);
        return qMakePair(box, group);
    };

    auto *buy = new QGroupBox(QStringLiteral("گزارش ريز خريد"), create);
    buy->setObjectName(QStringLiteral("GroupBox_Buy"));
    auto *buyLayout = new QVBoxLayout(buy);
    auto buyGroup = grouping(buy, QStringLiteral("تجمیع اطلاعات گزارش خرید"),
                             {{QStringLiteral("بر مبنای فاکتور"), 1},
                              {QStringLiteral("بر مبنای کالا و خدمات"), 0},
                              {QStringLiteral("بر مبنای فروشنده"), 2}});
    RadioGroup_BuyGroup = buyGroup.second;
    buyLayout->addWidget(buyGroup.first);
    auto *sources = new QGroupBox(QStringLiteral("تفکیک اطلاعات گزارش خرید"), buy);
    auto *sourcesLayout = new QHBoxLayout(sources);
    CheckBox_Cellar = new QCheckBox(QStringLiteral("انبار/ خرید/سفارشات"), sources);
    CheckBox_Accounting = new QCheckBox(QStringLiteral("حسابداری"), sources);
    CheckBox_Asset = new QCheckBox(QStringLiteral("دارایی ثابت"), sources);
    for (QCheckBox *box : {CheckBox_Cellar, CheckBox_Accounting, CheckBox_Asset}) {
        box->setChecked(true);
        sourcesLayout->addWidget(box);
    }
    buyLayout->addWidget(sources);
    auto *buyButtons = new QHBoxLayout;
    Button_ViewBuy = fButton(buy, "Button_ViewBuy", QStringLiteral("مشاهده"));
    Button_ErrorBuy = fButton(buy, "Button_ErrorBuy", QStringLiteral("لیست خطاها"));
    buyButtons->addWidget(Button_ViewBuy);
    buyButtons->addWidget(Button_ErrorBuy);
    buyButtons->addStretch();
    buyLayout->addLayout(buyButtons);

    auto *sale = new QGroupBox(QStringLiteral("گزارش ريز فروش"), create);
    sale->setObjectName(QStringLiteral("GroupBox_Sale"));
    auto *saleLayout = new QVBoxLayout(sale);
    auto saleGroup =
        grouping(sale, QStringLiteral("تجمیع اطلاعات گزارش فروش"),
                 {{QStringLiteral("بر مبنای فاکتور"), 1}, {QStringLiteral("بر مبنای کالا و خدمات"), 0}});
    RadioGroup_SaleGroup = saleGroup.second;
    saleLayout->addWidget(saleGroup.first);
    auto *saleButtons = new QHBoxLayout;
    Button_ViewSale = fButton(sale, "Button_ViewSale", QStringLiteral("مشاهده"));
    Button_ErrorSale = fButton(sale, "Button_ErrorSale", QStringLiteral("لیست خطاها"));
    saleButtons->addWidget(Button_ViewSale);
    saleButtons->addWidget(Button_ErrorSale);
    saleButtons->addStretch();
    saleLayout->addLayout(saleButtons);
    auto *treaty = new QGroupBox(QStringLiteral("گزارش ريز قرار داد فروش"), create);
    treaty->setObjectName(QStringLiteral("GroupBox_Treaty"));
    auto *treatyLayout = new QHBoxLayout(treaty);
    Button_ViewTreaty = fButton(treaty, "Button_ViewTreaty", QStringLiteral("مشاهده"));
    Button_ErrorTreaty = fButton(treaty, "Button_ErrorTreaty", QStringLiteral("لیست خطاها"));
    treatyLayout->addWidget(Button_ViewTreaty);
    treatyLayout->addWidget(Button_ErrorTreaty);
    treatyLayout->addStretch();
    auto *taxpayer = new QGroupBox(QStringLiteral("مشخصات مودي مالياتي"), create);
    taxpayer->setObjectName(QStringLiteral("GroupBox_Taxpayer"));
    auto *taxpayerLayout = new QHBoxLayout(taxpayer);
    Button_ViewTaxpayer = fButton(taxpayer, "Button_ViewTaxpayer", QStringLiteral("مشاهده"));
    auto *taxpayerErrors = fButton(taxpayer, "Button_ErrorTaxpayer", QStringLiteral("لیست خطاها"));
    taxpayerErrors->setEnabled(false);
    taxpayerLayout->addWidget(Button_ViewTaxpayer);
    taxpayerLayout->addWidget(taxpayerErrors);
    taxpayerLayout->addStretch();
    // Side by side, so that the page fits a small screen.
    auto *reports = new QHBoxLayout;
    reports->addWidget(buy, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(sale);
    right->addWidget(treaty);
    right->addWidget(taxpayer);
    right->addStretch();
    reports->addLayout(right, 1);
    createLayout->addLayout(reports);
    createLayout->addStretch();

    auto *review = new QWidget(PageControl);
    auto *reviewLayout = new QVBoxLayout(review);
    MyDBGrid_Report = fListGrid(ADO_Report, {}, review);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    reviewLayout->addWidget(MyDBGrid_Report, 1);
    auto *footer = new QHBoxLayout;
    Label_Count = new QLabel(review);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));
    Label_Sums = new QLabel(review);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    footer->addWidget(Label_Count);
    footer->addWidget(Label_Sums, 1);
    reviewLayout->addLayout(footer);
    PageControl->addTab(create, QStringLiteral("ایجاد گزارش"));
    PageControl->addTab(review, QStringLiteral("مشاهده و ارسال اطلاعات"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);

    buy->setEnabled(Session.ModuleFlags.ShowCellar || Session.ModuleFlags.ShowAccounting ||
                    Session.ModuleFlags.ShowAsset);
    sale->setEnabled(Session.ModuleFlags.ShowSale);
    treaty->setEnabled(Session.ModuleFlags.ShowSale);
    taxpayer->setEnabled(Session.ModuleFlags.ShowSale || Session.ModuleFlags.ShowCellar ||
                         Session.ModuleFlags.ShowAccounting || Session.ModuleFlags.ShowAsset);
    ComboBox_Year->addItem(Session.FiscalYearStart.left(4));
    const QString lastYear = Session.FiscalYearEnd.left(4);
    if (!lastYear.isEmpty() && lastYear != Session.FiscalYearStart.left(4)) {
        ComboBox_Year->addItem(lastYear);
        if (Session.TodaySolar.left(4) == lastYear) ComboBox_Year->setCurrentIndex(1);
    }
    AclCategory->setEnabled(false);
    connect(RadioGroup_Season, &QButtonGroup::idClicked, this, [this] { pSetPeriod(); });
    connect(ComboBox_Year, &QComboBox::currentIndexChanged, this, [this] { pSetPeriod(); });
    for (QPushButton *button : {Button_ViewBuy, Button_ErrorBuy})
        connect(button, &QPushButton::clicked, this, [this] { fViewBuy(); });
    for (QPushButton *button : {Button_ViewSale, Button_ErrorSale})
        connect(button, &QPushButton::clicked, this, [this] { fViewSale(); });
    for (QPushButton *button : {Button_ViewTreaty, Button_ErrorTreaty})
        connect(button, &QPushButton::clicked, this, [this] { fViewTreaty(); });
    connect(Button_ViewTaxpayer, &QPushButton::clicked, this, [this] { fViewTaxpayer(); });
    connect(ADO_Report, &QAbstractItemModel::dataChanged, this, [this] { pFooter(); });
    // A click on the merge column's title sets every row's mark to the opposite of the current row's.
    connect(MyDBGrid_Report, &TMyDBGrid::OnTitleClick, this, [this](TColumn *column) {
        if (column && column->FieldName() == QLatin1String("IsCategory")) pToggleCategory();
    });
    resize(1100, 650);
}

void TForm_Acc_CreateDiskProvision169::pSetPeriod()
{
    const int season = RadioGroup_Season->checkedId();
    if (season < 0) return;
    const QString year = ComboBox_Year->currentText();
    static const char *const starts[] = {"/01/01", "/04/01", "/07/01", "/10/01", "/01/01"};
    // Dates compare as texts, so "12/30" also closes a 29-day last month.
    static const char *const ends[] = {"/03/31", "/06/31", "/09/30", "/12/30", "/12/30"};
    vStartDate = year + QLatin1String(starts[season]);
    vEndDate = year + QLatin1String(ends[season]);
}

bool TForm_Acc_CreateDiskProvision169::fPeriodChosen()
{
    if (!vStartDate.isEmpty() || !vEndDate.isEmpty()) return true;
    pMsgEnter(QStringLiteral("بازه تاریخی گزارش ها"));
    return false;
}

bool TForm_Acc_CreateDiskProvision169::fRun(const QString &function, int group)
{
    // A failed run leaves no rows of an earlier one on show.
    ADO_Report->close();
    pFooter();
    try {
        pAcc169Run(function, vStartDate, vEndDate, group);
        return true;
    } catch (const SqlError &error) {
        pMsgError(QStringLiteral("در هنگام اجرای گزارش خطایی رخ داده است : ") + error.text);
        return false;
    }
}

void TForm_Acc_CreateDiskProvision169::pLayGrid(const QList<QPair<QString, QString>> &fields)
{
    TDBGridColumns &columns = MyDBGrid_Report->Columns();
    columns.Clear();
    for (const auto &[field, caption] : fields) {
        if (caption.isEmpty()) continue;
        TColumn *column = columns.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->Title().SetAlignment(Qt::AlignCenter);
        const bool tick = field == QLatin1String("IsSelected") || field == QLatin1String("IsCategory");
        column->SetReadOnly(!tick);
        column->SetUseCheckBox(tick || field == QLatin1String("BargashtType"));
        column->SetWidth(tick ? 60 : 100);
    }
    MyDBGrid_Report->SetOptions((MyDBGrid_Report->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    MyDBGrid_Report->SetReadOnly(false);
}

void TForm_Acc_CreateDiskProvision169::pOpenRows()
{
    const bool buy = vCurrentReport == BuyTable;
    ADO_Report->close();
    if (buy) {
        const SqlStatement rows = fAcc169BuyRows(fShownTags());
        ADO_Report->setSql(rows.sql, rows.values);
        ADO_Report->setUniqueTable(QStringLiteral("Acc.Tbl_TempDetailBuy169"));
    } else {
        const QString table = vCurrentReport == TreatyTable
                                  ? QStringLiteral("Acc.Tbl_TempDetailTreatySale169")
                                  : QStringLiteral("Acc.Tbl_TempDetailSale169");
        const SqlStatement rows = fAcc169SaleRows(table);
        ADO_Report->setSql(rows.sql, rows.values);
        ADO_Report->setUniqueTable(table);
    }
    ADO_Report->setKeyFields({QStringLiteral("AutoNumber")});
    ADO_Report->open();
    PageControl->setCurrentIndex(1);
    pFooter();
}

QString TForm_Acc_CreateDiskProvision169::fShownTags() const
{
    QStringList tags{QStringLiteral("0")};
    if (CheckBox_Cellar->isChecked()) tags << QStringLiteral("1");
    if (CheckBox_Accounting->isChecked()) tags << QStringLiteral("2");
    if (CheckBox_Asset->isChecked()) tags << QStringLiteral("3");
    return u'{' + tags.join(u',') + u'}';
}

void TForm_Acc_CreateDiskProvision169::pToggleCategory()
{
    if (vCurrentReport != BuyTable || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
    ADO_Report->checkBrowseMode();
    const int mark = ADO_Report->value(QStringLiteral("IsCategory")).toInt() == 1 ? 0 : 1;
    try {
        pAcc169MarkCategory(mark, fShownTags());
        const int recNo = ADO_Report->recNo();
        ADO_Report->close();
        ADO_Report->open();
        ADO_Report->setRecNo(recNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Acc_CreateDiskProvision169::fShowReport(const QString &report,
                                                   const QList<QPair<QString, QString>> &columns,
                                                   const QString &function, int group)
{
    vCurrentReport = report;
    AclCategory->setEnabled(false);
    if (!fPeriodChosen()) return false;
    pLayGrid(columns);
    if (!fRun(function, group)) return false;
    try {
        pOpenRows();
    } catch (const SqlError &error) {
        pMsgError(QStringLiteral("در هنگام اجرای گزارش خطایی رخ داده است : ") + error.text);
        return false;
    }
    return true;
}

bool TForm_Acc_CreateDiskProvision169::fViewBuy()
{
    if (!fShowReport(BuyTable, fColumns(true), QStringLiteral("SP_ReportDetailBuy_169"),
                     RadioGroup_BuyGroup->checkedId()))
        return false;
    AclCategory->setEnabled(true);
    return true;
}

bool TForm_Acc_CreateDiskProvision169::fViewSale()
{
    return fShowReport(SaleTable, fColumns(false), QStringLiteral("SP_ReportDetailSale_169"),
                       RadioGroup_SaleGroup->checkedId());
}

// The contract report is always one row per document.
bool TForm_Acc_CreateDiskProvision169::fViewTreaty()
{
    return fShowReport(TreatyTable, TreatyColumns, QStringLiteral("SP_ReportDetailTreatySale_169"), 0);
}

bool TForm_Acc_CreateDiskProvision169::fViewTaxpayer()
{
    vCurrentReport = TaxpayerTable;
    AclCategory->setEnabled(false);
    if (!fPeriodChosen()) return false;
    TDBGridColumns &columns = MyDBGrid_Report->Columns();
    columns.Clear();
    for (const auto &[field, caption] : TaxpayerColumns) {
        if (caption.isEmpty()) continue;
        TColumn *column = columns.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetReadOnly(true);
        column->SetWidth(110);
    }
    try {
        ADO_Report->close();
        const SqlStatement taxpayer = fAcc169Taxpayer();
        ADO_Report->setSql(taxpayer.sql, taxpayer.values);
        ADO_Report->setUniqueTable(QString());
        ADO_Report->open();
    } catch (const SqlError &error) {
        pMsgError(QStringLiteral("در هنگام اجرای گزارش خطایی رخ داده است : ") + error.text);
        return false;
    }
    MyDBGrid_Report->SetReadOnly(true);
    PageControl->setCurrentIndex(1);
    pFooter();
    return true;
}

void TForm_Acc_CreateDiskProvision169::AclCategoryExecute()
{
    if (vCurrentReport != BuyTable) return;
    ADO_Report->checkBrowseMode();
    if (!fRun(QStringLiteral("SP_ReportDetailBuy_169"), 10)) return;
    pOpenRows();
}

void TForm_Acc_CreateDiskProvision169::pFooter()
{
    if (!ADO_Report->isOpen()) {
        Label_Count->clear();
        Label_Sums->clear();
        return;
    }
    Label_Count->setText(QStringLiteral(" تعداد: ") + QString::number(ADO_Report->rowCount()));
    QStringList sums;
    if (vCurrentReport == TaxpayerTable) {
        Label_Sums->clear();
        return;
    }
    for (const QString &field : vCurrentReport == TreatyTable ? TreatySumFields : SumFields) {
        Money total;
        for (int row = 0; row < ADO_Report->rowCount(); ++row)
            total += Money::fromText(ADO_Report->valueAt(row, field).toString()).value_or(Money());
        sums << fFormatNumber(total);
    }
    Label_Sums->setText(sums.join(QStringLiteral("   ")));
}

bool TForm_Acc_CreateDiskProvision169::fWriteFile(const QString &path, QString &error)
{
    const bool buy = vCurrentReport == BuyTable;
    const bool taxpayer = vCurrentReport == TaxpayerTable;
    FileLayout layout;
    if (taxpayer)
        for (const auto &column : TaxpayerColumns)
            layout.head << column.first;
    else if (vCurrentReport == TreatyTable)
        layout = fTreatyLayout();
    else
        layout = fLayout(buy);
    const QStringList all = layout.head + layout.currency + layout.tail;
    if (taxpayer && ADO_Report->isOpen())
        for (int row = 0; row < ADO_Report->rowCount(); ++row)
            if (const QVariant city = ADO_Report->valueAt(row, QStringLiteral("ShahrCode"));
                city.isNull() || city.toString().trimmed().isEmpty()) {
                error = QStringLiteral("کد شهر نمی تواند خالی باشد (کد 7 رقمی).");
                return false;
            }
    XlsxSheet sheet;
    sheet.name = vCurrentReport;
    for (int c = 0; c < all.size(); ++c)
        sheet.setValue(0, c, all[c]);
    int line = 1;
    if (ADO_Report->isOpen()) {
        ADO_Report->checkBrowseMode();
        for (int row = 0; row < ADO_Report->rowCount(); ++row) {
            if (!taxpayer && ADO_Report->valueAt(row, QStringLiteral("IsSelected")).toInt() != 1) continue;
            const bool currency =
                !taxpayer && ADO_Report->valueAt(row, QStringLiteral("TTMS_Valuta")).toInt() != 0;
            for (int c = 0; c < all.size(); ++c) {
                if (!currency && layout.currency.contains(all[c])) continue;
                const QVariant value = ADO_Report->valueAt(row, all[c]);
                // The taxpayer's codes are texts, leading zeros kept.
                sheet.setValue(line, c,
                               taxpayer ? (value.isNull() ? QVariant() : QVariant(value.toString()))
                                        : fFileValue(all[c], value));
            }
            ++line;
        }
    }
    XlsxWorkbook workbook;
    workbook.sheets << sheet;
    return fWriteXlsx(path, workbook, error);
}

void TForm_Acc_CreateDiskProvision169::AclSendExecute()
{
    const QString path = fSaveFileDialog(this, QStringLiteral("ارسال اطلاعات"), FileFilter::fWorkbook(),
                                         vCurrentReport.isEmpty() ? QString() : vCurrentReport + ".xlsx",
                                         QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسس ماده169"));
    if (vCurrentReport.isEmpty()) return;
    QString error;
    if (!fWriteFile(path, error)) {
        pMsgError2(error);
        return;
    }
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت وارد فایل به آدرس:") + u'\n' + QStringLiteral("  ") + path +
             QStringLiteral(" شد!"));
}

void TForm_Acc_CreateDiskProvision169::AclExcelExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل ماده 169"));
    if (!ADO_Report->isOpen()) return;
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Report, MyDBGrid_Report, windowTitle(), windowTitle());
    form->exec();
}

void TForm_Acc_CreateDiskProvision169::AclDownloadExecute()
{
    TForm_Acc_DownloadClause169 dialog(this);
    dialog.exec();
}

TForm_Acc_DownloadClause169::TForm_Acc_DownloadClause169(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DownloadClause169"));
    setWindowTitle(QStringLiteral("دانلود نرم افزار کنترلي گزارشات ماده 169"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *text =
        new QLabel(QStringLiteral("برای کنترل اطلاعات و ارسال فایل به سازمان امور مالیاتی، نسخه آفلاین "
                                  "نرم افزار سازمان امور مالیاتی کشور لازم است. آخرین نسخه آن را از "
                                  "نشانی زیر دریافت کنید:"),
                   this);
    text->setWordWrap(true);
    layout->addWidget(text);
    Label_Address = new QLabel(this);
    Label_Address->setObjectName(QStringLiteral("Label_Address"));
    Label_Address->setLayoutDirection(Qt::LeftToRight);
    Label_Address->setTextFormat(Qt::RichText);
    Label_Address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(fAddress().toHtmlEscaped()));
    Label_Address->setCursor(Qt::PointingHandCursor);
    // The address opens in the system's browser; nothing is downloaded by the program.
    connect(Label_Address, &QLabel::linkActivated, this,
            [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    layout->addWidget(Label_Address);
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setObjectName(QStringLiteral("Button_Exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 0, Qt::AlignLeft);
}

QString TForm_Acc_DownloadClause169::fAddress()
{
    QSettings settings(QStringLiteral("TarvanelSystemZelan"), QStringLiteral("UserDefaults"));
    const QString address = settings.value(QStringLiteral("Clause169Address")).toString();
    return address.isEmpty() ? QStringLiteral("https://www.tax.gov.ir") : address;
}

void pRegisterCreateDiskProvision169()
{
    Registry::pRegisterFormClass<TForm_Acc_CreateDiskProvision169>("TForm_Acc_CreateDiskProvision169");
}
