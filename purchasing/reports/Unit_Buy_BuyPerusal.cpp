#include "reports/Unit_Buy_BuyPerusal.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList Columns = {QStringLiteral("KindName"), QStringLiteral("Code"), QStringLiteral("Name"),
                             QStringLiteral("ScrupleName"), QStringLiteral("PriQty"), QStringLiteral("Amount"),
                             QStringLiteral("Discount"), QStringLiteral("CostOther"), QStringLiteral("Total"),
                             QStringLiteral("Tax"), QStringLiteral("Toll"), QStringLiteral("RePriQty"),
                             QStringLiteral("ReAmount"), QStringLiteral("NetPriQty"), QStringLiteral("NetAmount"),
                             QStringLiteral("TotalValuta"), QStringLiteral("ValutaName")};
const QStringList Captions = {"نوع خرید", "کد ", "عنوان ", "واحد سنجش", "مقدار", "مبلغ", "تخفيف", "ساير هزينه",
                              "بهاي تمام شده", "ماليات بر ارزش افزوده", "عوارض  بر ارزش افزوده", "مقدار برگشتي",
                              "مبلغ برگشتي", "مقدار خالص", "مبلغ خالص", "مبلغ ارز", "ارز"};

QString fNumber(const QVariant &v)
{
    const double d = v.toDouble();
    return d == 0 ? QString() : QLocale(QLocale::English).toString(d, 'f', d == qRound64(d) ? 0 : 3);
}

QTableWidget *fGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

QString fArray(const QList<int> &values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return QStringLiteral("{%1}").arg(texts.join(u','));
}
} // namespace

const QList<BuyReviewLevel> &TForm_Buy_BuyPerusal::fLevels()
{
    static const QList<BuyReviewLevel> levels = {
        {QStringLiteral("Object"), QStringLiteral("اقلام")},
        {QStringLiteral("GObject"), QStringLiteral("گروه")},
        {QStringLiteral("DFormal"), QStringLiteral("فروشنده")},
        {QStringLiteral("Formal"), QStringLiteral("درخواست کننده")},
        {QStringLiteral("CostCenter"), QStringLiteral("مرکز مسئولیت")},
        {QStringLiteral("Project"), QStringLiteral("فعالیت")}};
    return levels;
}

QString TForm_Buy_BuyPerusal::fLabel(const QString &level) const
{
    for (const BuyReviewLevel &l : fLevels())
        if (l.key == level) return l.label;
    return {};
}

TForm_Buy_BuyPerusal::TForm_Buy_BuyPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_BuyPerusal"));
    setWindowTitle(QStringLiteral("مرور خريد "));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 680);
    auto *layout = new QVBoxLayout(this);
    auto *filter = new QGridLayout;
    auto check = [this](const char *name, const QString &caption, bool on) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        return box;
    };
    MyEdit_StartDate = new QLineEdit(Session.FiscalYearStart, this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_EndDate = new QLineEdit(Session.FiscalYearEnd, this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    CheckBox_Buy = check("CheckBox_Buy", QStringLiteral("خريد داخلي"), true);
    CheckBox_ExBuy = check("CheckBox_ExBuy", QStringLiteral("خريد خارجي"), true);
    CheckBox_ReBuy = check("CheckBox_ReBuy", QStringLiteral("برگشت خريد داخلي"), true);
    CheckBox_ReExBuy = check("CheckBox_ReExBuy", QStringLiteral("برگشت خريد خارجي"), true);
    CheckBox_Selected = check("CheckBox_Selected", QStringLiteral("انتخابی"), true);
    CheckBox_UNSelected = check("CheckBox_UNSelected", QStringLiteral("غیر انتخابی"), true);
    CheckBox_TaxAndTol = check("CheckBox_TaxAndTol", QStringLiteral("مشمول مالیات و عوارض"), false);
    CheckBox_NoTaxAndTol = check("CheckBox_NoTaxAndTol", QStringLiteral("معاف از مالیات و عوارض"), false);
    chk_ShowValuta = check("chk_ShowValuta", QStringLiteral("نمایش ارزی"), false);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("AclApplicatorFilter"));
    connect(apply, &QPushButton::clicked, this, &TForm_Buy_BuyPerusal::pFetch);
    filter->addWidget(new QLabel(QStringLiteral("تاريخ: از"), this), 0, 0);
    filter->addWidget(MyEdit_StartDate, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("تا"), this), 0, 2);
    filter->addWidget(MyEdit_EndDate, 0, 3);
    filter->addWidget(apply, 0, 4);
    int col = 0;
    for (QCheckBox *box : {CheckBox_Buy, CheckBox_ExBuy, CheckBox_ReBuy, CheckBox_ReExBuy, CheckBox_Selected,
                           CheckBox_UNSelected, CheckBox_TaxAndTol, CheckBox_NoTaxAndTol, chk_ShowValuta})
        filter->addWidget(box, 1 + col / 5, col % 5), ++col;
    layout->addLayout(filter);

    auto *views = new QToolBar(this);
    auto *details = new QToolBar(this);
    const QStringList viewCaptions = {"مرور اقلام", "گروه ", "مرور فروشنده", "مرور درخواست کننده",
                                      "مرور مرکز مسئوليت", "مرور فعالیت"};
    const QStringList detailCaptions = {"ريز اقلام", "ريز گروه ", "ريز فروشنده", "ریز درخواست کننده",
                                        "ريز مرکز مسئوليت", "ريز فعالیت"};
    for (int i = 0; i < fLevels().size(); ++i) {
        const QString key = fLevels()[i].key;
        QAction *view = views->addAction(viewCaptions[i], this, [this, key] { pView(key); });
        view->setObjectName(QStringLiteral("Acl%1Perusal").arg(key));
        QAction *detail = details->addAction(detailCaptions[i], this, [this, key] { pDetail(key); });
        detail->setObjectName(QStringLiteral("Acl%1Detail").arg(key));
    }
    AclBackDetail = details->addAction(QStringLiteral("بازگشت"), this, &TForm_Buy_BuyPerusal::pBack);
    AclBackDetail->setObjectName(QStringLiteral("AclBackDetail"));
    AclCircuit = details->addAction(QStringLiteral("گردش"), this, &TForm_Buy_BuyPerusal::pCircuit);
    AclCircuit->setObjectName(QStringLiteral("AclCircuit"));
    layout->addWidget(views);
    layout->addWidget(details);
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    layout->addWidget(Label_Des);
    MyDBGrid_Perusal = fGrid("MyDBGrid_Perusal", this);
    MyDBGrid_Perusal->setColumnCount(Columns.size());
    layout->addWidget(MyDBGrid_Perusal, 1);
    // A double click drills one level further along the usual order.
    connect(MyDBGrid_Perusal, &QTableWidget::cellDoubleClicked, this, [this] {
        static const QHash<QString, QString> next = {{"GObject", "Object"},     {"Object", "DFormal"},
                                                     {"DFormal", "CostCenter"}, {"CostCenter", "Project"},
                                                     {"Formal", "Formal"}};
        if (next.contains(fCurrentLevel())) pDetail(next.value(fCurrentLevel()));
        else pCircuit();
    });
}

void TForm_Buy_BuyPerusal::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // Mode 1 reviews the purchase invoices only, whatever the kind boxes say.
    for (QCheckBox *box : {CheckBox_Buy, CheckBox_ExBuy, CheckBox_ReBuy, CheckBox_ReExBuy})
        box->setVisible(vSystem != 1);
    // Without a fiscal year there is no period to review yet.
    vStack = {QStringLiteral("Object")};
    vPaths = {SaleReviewPath{}};
    if (!MyEdit_StartDate->text().isEmpty() && !MyEdit_EndDate->text().isEmpty()) pView(QStringLiteral("Object"));
}

QList<int> TForm_Buy_BuyPerusal::fKinds() const
{
    QList<int> kinds{0};
    if (vSystem == 1) return kinds << 1169 << 1170;
    if (CheckBox_Buy->isChecked()) kinds << 1013 << 1167;
    if (CheckBox_ExBuy->isChecked()) kinds << 1014 << 1168;
    if (CheckBox_ReBuy->isChecked()) kinds << 1091;
    if (CheckBox_ReExBuy->isChecked()) kinds << 1092;
    return kinds;
}

void TForm_Buy_BuyPerusal::pView(const QString &level)
{
    vStack = {level};
    vPaths = {SaleReviewPath{}};
    vDes.clear();
    pFetch();
}

SaleReviewPath TForm_Buy_BuyPerusal::fChosen() const
{
    SaleReviewPath chosen;
    QList<int> rows;
    for (const QModelIndex &index : MyDBGrid_Perusal->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.size() < 2) rows = {MyDBGrid_Perusal->currentRow()};
    for (int row : rows)
        if (row >= 0 && row < vKeys.size())
            chosen << SaleReviewChoice{fCurrentLevel(), vKeys[row], vKindsOfRows[row]};
    return chosen;
}

void TForm_Buy_BuyPerusal::pDetail(const QString &level)
{
    const int row = MyDBGrid_Perusal->currentRow();
    if (row < 0) return;
    auto text = [this, row](int column) {
        return MyDBGrid_Perusal->item(row, column) ? MyDBGrid_Perusal->item(row, column)->text() : QString();
    };
    SaleReviewPath path = fWithoutLevel(vPaths.last(), fCurrentLevel());
    path << fChosen();
    vDes << QStringLiteral("%1:%2 - %3/").arg(fLabel(fCurrentLevel()), text(1), text(2));
    vStack << level;
    vPaths << path;
    pFetch();
}

void TForm_Buy_BuyPerusal::pBack()
{
    if (vStack.size() < 2) return;
    vStack.removeLast();
    vPaths.removeLast();
    vDes.removeLast();
    pFetch();
}

void TForm_Buy_BuyPerusal::pFetch()
{
    const QString level = fCurrentLevel();
    const int selected =
        CheckBox_Selected->isChecked() == CheckBox_UNSelected->isChecked() ? 0 : (CheckBox_Selected->isChecked() ? 1 : 2);
    const int tax = CheckBox_TaxAndTol->isChecked() == CheckBox_NoTaxAndTol->isChecked()
                        ? 0
                        : (CheckBox_TaxAndTol->isChecked() ? 1 : 2);
    QVariantList values{level};
    values << fSaleReviewPathValues(vPaths.last());
    values << fArray(fKinds()) << MyEdit_StartDate->text() << MyEdit_EndDate->text() << selected << tax
           << chk_ShowValuta->isChecked();
    MyDBGrid_Perusal->setRowCount(0);
    vKeys.clear();
    vKindsOfRows.clear();
    QStringList headers = Captions;
    headers[1] += fLabel(level);
    headers[2] += fLabel(level);
    MyDBGrid_Perusal->setHorizontalHeaderLabels(headers);
    Label_Des->setText(vDes.join(QString()));
    AclBackDetail->setEnabled(vStack.size() > 1);
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Buy_BuyPerusal(?, %1, ?::int[], ?, ?, ?, ?, ?)")
                                     .arg(fSaleReviewPathSql()),
                                 values);
        while (q.next()) {
            const int row = MyDBGrid_Perusal->rowCount();
            MyDBGrid_Perusal->insertRow(row);
            vKeys << q.value(QStringLiteral("RecNo")).toInt();
            vKindsOfRows << q.value(QStringLiteral("KindOfService")).toInt();
            for (int c = 0; c < Columns.size(); ++c) {
                const QVariant v = q.value(Columns[c]);
                const bool number = c >= 4 && c <= 15;
                auto *item = new QTableWidgetItem(number ? fNumber(v) : v.toString());
                MyDBGrid_Perusal->setItem(row, c, item);
            }
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
    }
    if (MyDBGrid_Perusal->rowCount() > 0) MyDBGrid_Perusal->setCurrentCell(0, 0);
}

void TForm_Buy_BuyPerusal::pCircuit()
{
    if (MyDBGrid_Perusal->currentRow() < 0) return;
    SaleReviewPath path = fWithoutLevel(vPaths.last(), fCurrentLevel());
    path << fChosen();
    TForm_Buy_BuyCircuit circuit(this);
    circuit.Label_Des->setText(Label_Des->text());
    const int selected =
        CheckBox_Selected->isChecked() == CheckBox_UNSelected->isChecked() ? 0 : (CheckBox_Selected->isChecked() ? 1 : 2);
    const int tax = CheckBox_TaxAndTol->isChecked() == CheckBox_NoTaxAndTol->isChecked()
                        ? 0
                        : (CheckBox_TaxAndTol->isChecked() ? 1 : 2);
    circuit.pFetch(path, fKinds(), MyEdit_StartDate->text(), MyEdit_EndDate->text(), selected, tax);
    if (!property("vNoModal").toBool()) circuit.exec();
}

TForm_Buy_BuyCircuit::TForm_Buy_BuyCircuit(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("TForm_Buy_BuyCircuit"));
    setWindowTitle(QStringLiteral("گردش خريد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 640);
    auto *layout = new QVBoxLayout(this);
    Label_Des = new QLabel(this);
    layout->addWidget(Label_Des);
    MyDBGrid_Circuit = fGrid("MyDBGrid_Circuit", this);
    layout->addWidget(MyDBGrid_Circuit, 1);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    layout->addWidget(Label_Sum);
}

void TForm_Buy_BuyCircuit::pFetch(const SaleReviewPath &path, const QList<int> &kinds, const QString &start,
                                  const QString &end, int selected, int tax)
{
    static const QStringList columns = {"NameDocument", "DocumentNo", "DocumentDate", "CodeFormal", "NameFormal",
                                        "FactorNo", "CodeObject", "NameObject", "NameScruple", "PriQty",
                                        "Rate", "Amount", "Discount", "CostOther", "CostCarry", "Total", "Tax",
                                        "Toll", "ReAmount"};
    static const QStringList captions = {"نوع سند", "سند", "تاريخ", "کد فروشنده", "فروشنده", "شماره فاکتور",
                                         "کد کالا", "عنوان کالا", "واحد", "مقدار", "نرخ", "مبلغ", "تخفيف",
                                         "ساير هزينه", "هزينه حمل", "جمع", "ماليات ارزش افزوده",
                                         "عوارض ارزش افزوده", "مبلغ برگشتي"};
    MyDBGrid_Circuit->setColumnCount(columns.size());
    MyDBGrid_Circuit->setHorizontalHeaderLabels(captions);
    MyDBGrid_Circuit->setRowCount(0);
    double qty = 0, amount = 0, total = 0;
    QVariantList values = fSaleReviewPathValues(path);
    values << fArray(kinds) << start << end << selected << tax;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT * FROM dbo.SP_Buy_BuyCircuit(%1, ?::int[], ?, ?, ?, ?)").arg(fSaleReviewPathSql()),
            values);
        while (q.next()) {
            const int row = MyDBGrid_Circuit->rowCount();
            MyDBGrid_Circuit->insertRow(row);
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant v = q.value(columns[c]);
                MyDBGrid_Circuit->setItem(row, c, new QTableWidgetItem(c >= 9 ? fNumber(v) : v.toString()));
            }
            qty += q.value(QStringLiteral("PriQty")).toDouble();
            amount += q.value(QStringLiteral("Amount")).toDouble();
            total += q.value(QStringLiteral("Total")).toDouble();
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
    }
    Label_Sum->setText(QStringLiteral("مقدار: %1    مبلغ: %2    جمع: %3")
                           .arg(fNumber(qty), fNumber(amount), fNumber(total)));
}

void pRegisterBuyReviewForms()
{
    Registry::pRegisterFormClass<TForm_Buy_BuyPerusal>("TForm_Buy_BuyPerusal");
}
