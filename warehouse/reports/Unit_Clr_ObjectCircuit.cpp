#include "reports/Unit_Clr_ObjectCircuit.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
struct KindColumn
{
    int kind;
    const char *field;
    const char *caption;
    const char *group;
};
const KindColumn KindColumns[] = {
    {1001, "ImStart", "ابتدای دوره", "وارده طي دوره"},
    {1002, "ImInBuy", "خرید داخلی", "وارده طي دوره"},
    {1003, "ImExBuy", "خرید خارجی", "وارده طي دوره"},
    {1004, "ImRcptHPro", "دريافت نيمه ساخته توليد", "وارده طي دوره"},
    {1005, "ImRcptPro", "دريافت از توليد", "وارده طي دوره"},
    {1006, "ImRcptTrust", "دريافت اماني", "وارده طي دوره"},
    {1007, "ImShfCellar", "رسيد انتخالي انبارها", "وارده طي دوره"},
    {1008, "ImChgObject", "رسيد تبديل کالا", "وارده طي دوره"},
    {1010, "ImWastagePro", "ضايعات از توليد", "وارده طي دوره"},
    {1011, "ImWastageClr", "ضايعات از انبار", "وارده طي دوره"},
    {1012, "ImExcessClr", "اضافات انبار گرداني", "وارده طي دوره"},
    {1121, "ExWasterPro", "مصرف توليد", "صادره طي دوره"},
    {1122, "ExWasterPub", "مصرف عمومي", "صادره طي دوره"},
    {1123, "ExSendHPro", "ارسال نيمه ساخته", "صادره طي دوره"},
    {1124, "ExSell", "تحويل فروش", "صادره طي دوره"},
    {1125, "ExSendTrust", "ارسال اماني", "صادره طي دوره"},
    {1126, "ExShfCellar", "انتقالي بين انبارها", "صادره طي دوره"},
    {1127, "ExChgObject", "تبديل کالا", "صادره طي دوره"},
    {1129, "ExWastage", "حواله ضايعات", "صادره طي دوره"},
    {1130, "ExSlWastage", "فروش ضايعات", "صادره طي دوره"},
    {1131, "ExReWastage", "بازيافت ضايعات", "صادره طي دوره"},
    {1132, "ExAsset", "تحويل دارايي ثايت", "صادره طي دوره"},
    {1133, "ExLackClr", "کسري انبار گرداني", "صادره طي دوره"},
    {1081, "ReImInBuy", "خريد داخلي", "برگشت وارده"},
    {1082, "ReImExBuy", "خريد خارجي", "برگشت وارده"},
    {1083, "ReImRcptHPro", "دريافت نيمه ساخته توليد", "برگشت وارده"},
    {1084, "ReImRcptPro", "دريافت از توليد", "برگشت وارده"},
    {1085, "ReImRcptTrust", "دريافت اماني", "برگشت وارده"},
    {1041, "ReExWasterPro", "مصرف توليد", "برگشت صادره"},
    {1042, "ReExWasterPub", "مصرف عمومي", "برگشت صادره"},
    {1043, "ReExSendHPro", "ارسال نيمه ساخته", "برگشت صادره"},
    {1044, "ReExSell", "تحويل فروش", "برگشت صادره"},
    {1045, "ReExSendTrust", "ارسال اماني", "برگشت صادره"},
};

QListWidget *fChoiceList(QWidget *parent, const QString &sql, const QVariantList &values)
{
    auto *list = new QListWidget(parent);
    try {
        QSqlQuery q = fOpenQuery(sql, values);
        while (q.next()) {
            auto *item = new QListWidgetItem(
                q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString(), list);
            item->setData(Qt::UserRole, q.value(0));
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return list;
}

// The ticked entries as the server's array, null when none is ticked (nothing narrowed).
QVariant fChosen(const QListWidget *list)
{
    QStringList keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) keys << list->item(i)->data(Qt::UserRole).toString();
    return keys.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(QStringLiteral("{%1}").arg(keys.join(u',')));
}
} // namespace

TForm_Clr_ObjectCircuit::TForm_Clr_ObjectCircuit(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ObjectCircuit"));
    setWindowTitle(QStringLiteral("گردش موجودي کالا"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Report = new DataSet(this);
    MyDBGrid_Report = new TMyDBGrid(this);
    MyDBGrid_Report->setVisible(false);
    MyDBGrid_Report->SetDataSource(ADO_Report);
    MyEdit_StartDate = fPeriodEdit(this, true);
    MyEdit_EndDate = fPeriodEdit(this, false);
    RadioButton_Primary = new QRadioButton(QStringLiteral("واحد سنجش اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("واحد سنجش فرعي"), this);
    RadioButton_Primary->setChecked(true);
    CheckBox_Close = new QCheckBox(QStringLiteral("سند پايان دوره"), this);
    const SqlStatement cellars = fClrViewCellarChoices(), items = fClrItemChoices(),
                       documents = fClrDocumentKindChoices();
    ListBox_Cellars = fChoiceList(this, cellars.sql, cellars.values);
    ListBox_Objects = fChoiceList(this, items.sql, items.values);
    ListBox_Documents = fChoiceList(this, documents.sql, documents.values);
    auto *tabs = new QTabWidget(this);
    tabs->addTab(ListBox_Cellars, QStringLiteral("     انتخاب انبار      "));
    tabs->addTab(ListBox_Objects, QStringLiteral("     انتخاب کالا     "));
    tabs->addTab(ListBox_Documents, QStringLiteral("  انتخاب نوع اسناد "));

    auto menu = [this](int mode) {
        auto *popup = new QMenu(this);
        popup->addAction(QStringLiteral("به تفکيک انبار(مقداری)"), this,
                         [this, mode] { pOutput(mode, false); });
        popup->addAction(QStringLiteral("به تفکیک اسناد(مقداری  و ریالی)"), this,
                         [this, mode] { pOutput(mode, true); });
        return popup;
    };
    auto *toolBar = new QToolBar(this);
    for (const auto &[caption, mode] : {std::pair{"گردش مقداری و ریالی", 1}, std::pair{"گزارش گردش کالا", 2},
                                        std::pair{"طراحی گزارش", 3}}) {
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(caption));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(menu(mode));
        toolBar->addWidget(button);
    }
    AclExit->setText(QStringLiteral("خروج"));
    toolBar->addAction(AclExit);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    period->addWidget(MyEdit_StartDate);
    period->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    period->addWidget(MyEdit_EndDate);
    period->addWidget(RadioButton_Primary);
    period->addWidget(RadioButton_Foreign);
    period->addWidget(CheckBox_Close);
    period->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(period);
    layout->addWidget(tabs, 1);
    resize(900, 560);
}

TForm_Clr_ObjectCircuit::~TForm_Clr_ObjectCircuit() = default;

QString TForm_Clr_ObjectCircuit::fSql(QVariantList &values) const
{
    values = {MyEdit_StartDate->text(),    MyEdit_EndDate->text(),     fChosen(ListBox_Cellars),
              fChosen(ListBox_Objects),    fChosen(ListBox_Documents), RadioButton_Foreign->isChecked(),
              CheckBox_Close->isChecked(), ClrSession.ClrLenKind};
    return fClrObjectCircuitSql();
}

bool TForm_Clr_ObjectCircuit::fRead(bool byDocument)
{
    QVariantList values;
    const QString sql = fSql(values);
    if (!fOpenReport(ADO_Report, sql, values)) return false;
    MyDBGrid_Report->Columns().Clear();
    auto add = [this](const QString &field, const QString &caption, bool sum, const QString &merge,
                      int index) {
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_Report, field, caption, sum, merge, index);
    };
    for (const auto &[field, caption] :
         {std::pair{"NameKind", "نوع انبار"}, std::pair{"CodeCellar", "کد انبار"},
          std::pair{"NameCellar", "عنوان انبار"}, std::pair{"CodeObject", "کد کالا"},
          std::pair{"NameObject", "عنوان کالا"}, std::pair{"NameScruple", "واحد سنجش"},
          std::pair{"TechnicalSpecs", "مشخصات فنی"}})
        add(QLatin1String(field), QString::fromUtf8(caption), false, {}, 0);
    if (!byDocument) {
        for (const auto &[field, caption] :
             {std::pair{"StartValue", "موجودی ابتدای دوره"}, std::pair{"ImportValue", "مقدار وارده طی دوره"},
              std::pair{"ExportValue", "مقدار صادره طی دوره"}, std::pair{"DebrisValue", "موجودی پایان دوره"}})
            add(QLatin1String(field), QString::fromUtf8(caption), true, {}, 0);
        return true;
    }
    int index = 0;
    for (const KindColumn &k : KindColumns) {
        ++index;
        add(QLatin1String(k.field), QString::fromUtf8(k.caption) + QStringLiteral(" (مقدار)"), true,
            QString::fromUtf8(k.group), index);
        add(QLatin1String(k.field) + QStringLiteral("_R"),
            QString::fromUtf8(k.caption) + QStringLiteral(" (ریال)"), true, QString::fromUtf8(k.group),
            index);
    }
    add(QStringLiteral("DebrisValue"), QStringLiteral("مانده"), true, {}, 0);
    add(QStringLiteral("DebrisPrice"), QStringLiteral("مانده(ریالی)"), true, {}, 0);
    return true;
}

void TForm_Clr_ObjectCircuit::pOutput(int mode, bool byDocument)
{
    if (mode == 1) {
        if (!fRead(byDocument)) return;
        const QString title = byDocument ? QStringLiteral("گردش کالا به تفکیک اسناد")
                                         : QStringLiteral("گردش کالا به تفکیک انبار");
        pExportList(this, ADO_Report, MyDBGrid_Report, title, title);
        return;
    }
    QVariantList values;
    const QString sql = fSql(values);
    pReportRows(this, mode,
                byDocument ? QStringLiteral("Rep_Clr_ObjectCircuitDocument")
                           : QStringLiteral("Rep_Clr_ObjectCircuitCellar"),
                windowTitle(), fClrObjectCircuitPrintSql(sql),
                QVariantList{MyEdit_StartDate->text(), MyEdit_EndDate->text(),
                             RadioButton_Foreign->isChecked() ? QStringLiteral("واحد سنجش فرعی")
                                                              : QStringLiteral("واحد سنجش اصلی")} +
                    values);
}
