#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"

#include "month/Unit_Fee_ListBehoofCodeMonthfeeData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString Empty = QStringLiteral("هیچ اطلاعاتی برای نمایش وجود ندارد");

// The payslip's and the work record's own columns as a payroll officer names them.
const QHash<QString, QString> &fColumnCaptions()
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("company"), QStringLiteral("شرکت")},
        {QStringLiteral("personelcode"), QStringLiteral("کد پرسنلی")},
        {QStringLiteral("year"), QStringLiteral("سال")},
        {QStringLiteral("month"), QStringLiteral("ماه")},
        {QStringLiteral("ordercode"), QStringLiteral("نوبت فیش")},
        {QStringLiteral("fiscalyear"), QStringLiteral("سال مالی")},
        {QStringLiteral("dfiscalyear"), QStringLiteral("سال مالی پرداخت")},
        {QStringLiteral("fiatcode"), QStringLiteral("شماره حکم")},
        {QStringLiteral("employeecode"), QStringLiteral("نوع استخدام")},
        {QStringLiteral("codeinsurance"), QStringLiteral("نوع بیمه")},
        {QStringLiteral("codearminsurance"), QStringLiteral("شعبه بیمه")},
        {QStringLiteral("codetax"), QStringLiteral("حوزه مالیاتی")},
        {QStringLiteral("isfee"), QStringLiteral("فیش محاسبه شده")},
        {QStringLiteral("issued"), QStringLiteral("فیش صادر شده")},
        {QStringLiteral("advertno"), QStringLiteral("شماره عطف سند")},
        {QStringLiteral("sumadd"), QStringLiteral("جمع مزايا")},
        {QStringLiteral("sumunder"), QStringLiteral("جمع كسورات")},
        {QStringLiteral("sumincome"), QStringLiteral("جمع درآمد")},
        {QStringLiteral("pay"), QStringLiteral("خالص پرداختی")},
        {QStringLiteral("paydate"), QStringLiteral("تاریخ پرداخت")},
        {QStringLiteral("paytype"), QStringLiteral("نوع پرداخت")},
        {QStringLiteral("paytypedate"), QStringLiteral("تاریخ نوع پرداخت")},
        {QStringLiteral("priceinsurance"), QStringLiteral("حقوق مشمول بیمه")},
        {QStringLiteral("minfee"), QStringLiteral("حداقل حقوق")},
        {QStringLiteral("massage"), QStringLiteral("پیام فیش")},
        {QStringLiteral("draftsession"), QStringLiteral("محاسبه در جریان")}};
    return captions;
}

// The rows, their object of item values spread into one column per item; each column headed by its caption,
// its stored name in the header's hint and user data.
void pFillWide(QStandardItemModel *model, const FeeItemRows &read,
               const QHash<QString, QString> &itemCaptions)
{
    model->clear();
    const QStringList &headers = read.columns;
    const int fixed = int(headers.size());
    QList<QList<QStandardItem *>> rows;
    QStringList items;
    QList<QJsonObject> values;
    for (const QVariantList &line : read.rows) {
        QList<QStandardItem *> row;
        for (int i = 0; i < fixed; ++i)
            row << new QStandardItem(line.at(i).toString());
        const QJsonObject object = QJsonDocument::fromJson(line.at(fixed).toString().toUtf8()).object();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!items.contains(it.key())) items << it.key();
        values << object;
        rows << row;
    }
    std::sort(items.begin(), items.end());
    const QStringList names = headers + items;
    model->setColumnCount(int(names.size()));
    for (int c = 0; c < names.size(); ++c) {
        const QString key = names.at(c).toLower();
        const QString caption = c < fixed ? fColumnCaptions().value(key) : itemCaptions.value(key);
        model->setHeaderData(c, Qt::Horizontal, caption.isEmpty() ? names.at(c) : caption, Qt::DisplayRole);
        model->setHeaderData(c, Qt::Horizontal, names.at(c), Qt::ToolTipRole);
        model->setHeaderData(c, Qt::Horizontal, names.at(c), Qt::UserRole);
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (const QString &item : std::as_const(items))
            rows[r] << new QStandardItem(values.at(r).value(item).toVariant().toString());
        model->appendRow(rows.at(r));
    }
}

QTableView *fView(QStandardItemModel *model, QWidget *parent, const char *name)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectColumns);
    return view;
}
} // namespace

TForm_Fee_ListBehoofCodeMonthfee::TForm_Fee_ListBehoofCodeMonthfee(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ListBehoofCodeMonthfee"));
    setWindowTitle(QStringLiteral("مشاهده کلیه فیلدهای فیش"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowState(Qt::WindowMaximized);
    ADO_Report = new QStandardItemModel(this);
    ADO_Info = new QStandardItemModel(this);
    ADO_Behoof = new DataSet(this);
    DBGridEh1 = fView(ADO_Report, this, "DBGridEh1");
    DBGridEh2 = fView(ADO_Info, this, "DBGridEh2");
    MyDBGrid_ListAdded = fListGrid(ADO_Behoof,
                                   {{QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
                                    {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
                                    {QStringLiteral("FormulDesList"), QStringLiteral("فرمول")},
                                    {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                    {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
                                    {QStringLiteral("INType"), QStringLiteral("نوع ورودي")}},
                                   this);
    MyDBGrid_ListAdded->setObjectName(QStringLiteral("MyDBGrid_ListAdded"));
    // Column titles are searched in English letters: the box switches the keyboard to English.
    auto *searchBox = new TMyEdit(this);
    searchBox->SetEnterLanguage(TLanguage::EN);
    Edit_Search = searchBox;
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو در عنوان ستون ها ..."));
    auto *find = new QPushButton(QStringLiteral("جستجو"), this);
    find->setObjectName(QStringLiteral("Button_Search"));
    connect(find, &QPushButton::clicked, this, [this] { fFindColumn(); });
    connect(Edit_Search, &QLineEdit::returnPressed, this, [this] { fFindColumn(); });
    Label_EmptyReport = new QLabel(Empty, this);
    Label_EmptyInfo = new QLabel(Empty, this);

    const auto band = [this](const QString &title, QWidget *grid, QLabel *empty) {
        auto *box = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(box);
        if (empty) v->addWidget(empty);
        v->addWidget(grid, 1);
        return box;
    };
    auto *search = new QHBoxLayout;
    search->addWidget(Edit_Search, 1);
    search->addWidget(find);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(band(QStringLiteral("فیلدهای فیش"), DBGridEh1, Label_EmptyReport), 2);
    auto *lower = new QHBoxLayout;
    lower->addWidget(band(QStringLiteral("عوامل"), MyDBGrid_ListAdded, nullptr), 1);
    lower->addWidget(band(QStringLiteral("اطلاعات ماهانه"), DBGridEh2, Label_EmptyInfo), 1);
    layout->addLayout(lower, 2);
    resize(1300, 700);
}

void TForm_Fee_ListBehoofCodeMonthfee::Execute(const QString &vPersonel, const QString &vINSurance,
                                               const QString &vEmployee, const QString &vYear,
                                               const QString &vMonth)
{
    cPersonel = vPersonel;
    cINSurance = vINSurance;
    cEmployee = vEmployee;
    cYear = vYear;
    cMonth = vMonth;
}

void TForm_Fee_ListBehoofCodeMonthfee::pOpen()
{
    try {
        const QHash<QString, QString> items = fFeeItemCaptions();
        pFillWide(ADO_Report, fPersonPayslipRows(cPersonel, cYear.toInt(), cMonth.toInt()), items);
        pFillWide(ADO_Info, fPersonWorkRecordRows(cPersonel, cYear.toInt(), cMonth.toInt()), items);
        pOpenItemSettings(*ADO_Behoof, cEmployee.toInt(), cINSurance.toInt());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    Label_EmptyReport->setVisible(ADO_Report->rowCount() == 0);
    Label_EmptyInfo->setVisible(ADO_Info->rowCount() == 0);
}

int TForm_Fee_ListBehoofCodeMonthfee::ShowModal()
{
    pOpen();
    return fShowFormModal(*this);
}

bool TForm_Fee_ListBehoofCodeMonthfee::fFindColumn()
{
    const QString wanted = Edit_Search->text().trimmed();
    if (wanted.isEmpty()) return false;
    // A column is found by its caption or by its stored name.
    for (int c = 0; c < ADO_Report->columnCount(); ++c) {
        if (ADO_Report->headerData(c, Qt::Horizontal)
                    .toString()
                    .trimmed()
                    .compare(wanted, Qt::CaseInsensitive) != 0 &&
            ADO_Report->headerData(c, Qt::Horizontal, Qt::UserRole)
                    .toString()
                    .compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        DBGridEh1->setFocus();
        DBGridEh1->selectColumn(c);
        return true;
    }
    return false;
}
