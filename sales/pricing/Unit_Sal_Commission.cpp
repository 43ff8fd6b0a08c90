#include "pricing/Unit_Sal_Commission.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_CommissionData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace SalCommission {
QStringList fPeriodCaptions()
{
    return {QStringLiteral("روزانه"),  QStringLiteral("ماهانه"),  QStringLiteral("دو ماهه"),
            QStringLiteral("سه ماهه"), QStringLiteral("شش ماهه"), QStringLiteral("سالانه")};
}
QStringList fOperationCaptions()
{
    return {QStringLiteral("مقداري"), QStringLiteral("مبلغي")};
}
QStringList fCalculationCaptions()
{
    return {QStringLiteral("درصدي از فروش"), QStringLiteral("مبلغ واحد"), QStringLiteral("کالا"),
            QStringLiteral("مبلغ ثابت")};
}

QList<SubPeriod> fSubPeriods(const QString &start, const QString &end, int indexPeriod,
                             const QString &fiscalStart, const QString &fiscalEnd)
{
    static const int steps[] = {0, 0, 0, 1, 2, 5, 11};
    static const QStringList ordinals{
        QStringLiteral("اول"),  QStringLiteral("دوم"), QStringLiteral("سوم"),    QStringLiteral("چهارم"),
        QStringLiteral("پنجم"), QStringLiteral("ششم"), QStringLiteral("هفتم"),   QStringLiteral("هشتم"),
        QStringLiteral("نهم"),  QStringLiteral("دهم"), QStringLiteral("یازدهم"), QStringLiteral("دوازدهم")};
    QList<SubPeriod> periods;
    if (indexPeriod < 2 || indexPeriod > 6) return periods;
    const QString first = start < fiscalStart ? fiscalStart : start;
    const QString last = end > fiscalEnd ? fiscalEnd : end;
    QString from = first;
    for (int number = 1; from <= last && number <= 400; ++number) {
        const QString moved =
            fDateAdd(from, QStringLiteral("Month"), QStringLiteral("+"), steps[indexPeriod]);
        const int year = moved.left(4).toInt(), month = moved.mid(5, 2).toInt();
        QString to =
            moved.left(8) + QStringLiteral("%1").arg(fSolarMonthDays(year, month), 2, 10, QLatin1Char('0'));
        if (to > last) to = last;
        QString caption;
        if (indexPeriod == 2)
            caption = fMonthName(from, QStringLiteral("FA"));
        else if (indexPeriod == 6)
            caption = QStringLiteral("سالانه");
        else
            caption = fPeriodCaptions().at(indexPeriod - 1) + u' ' +
                      ordinals.value(number - 1, QString::number(number));
        periods.append({number, from, to, caption});
        if (to >= last) break;
        from = fDateAdd(to, QStringLiteral("Day"), QStringLiteral("+"), 1);
    }
    return periods;
}

void pExportRows(QWidget *form, const QString &title, const QString &name, const QString &sql,
                 const QVariantList &values, const QList<ExportField> &fields)
{
    if (!fExcelExportAllowed(form, title)) return;
    DataSet rows;
    try {
        rows.setSql(sql, values);
        rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    TMyDBGrid grid;
    for (const ExportField &f : fields)
        TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(f.field), f.caption, f.sum, f.merge,
                                        f.mergeIndex);
    TForm_Main_ExportTo window(form);
    window.AddFieldToLisBox(&rows, &grid, title, name);
    fShowFormModal(window);
}
} // namespace SalCommission

namespace {
TMyDBGrid *fGrid(QWidget *parent, DataSet *data,
                 const QList<std::tuple<const char *, QString, bool>> &columns)
{
    auto *grid = new TMyDBGrid(parent);
    for (const auto &[field, caption, amount] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(caption);
        if (amount) column->SetUseSaparator(true);
    }
    grid->SetDataSource(data);
    return grid;
}

QToolBar *fToolBar(QWidget *parent, const QList<QAction *> &actions)
{
    auto *bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(actions);
    return bar;
}

const QString Inactive = QStringLiteral("دوره انتخابی غیر فعال می باشد.");

} // namespace

// ---- Details ----

TForm_Sal_SubCommission::TForm_Sal_SubCommission(int detailRecNo, const QString &sellerCode,
                                                 const QString &sellerName, int operation, int calculation,
                                                 bool daily, QWidget *parent)
    : TFormBase(parent), vDetailRecNo(detailRecNo), vCalculation(calculation), vOperation(operation),
      vDaily(daily), vSellerCode(sellerCode), vSellerName(sellerName)
{
    setObjectName(QStringLiteral("Form_Sal_SubCommission"));
    setWindowTitle(QStringLiteral("نمايش جزئيات پورسانت"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    const bool amount = operation == 2;
    ADO_Hits = new DataSet(this);
    const SqlStatement hits = SalCommissionData::fHits(detailRecNo);
    ADO_Hits->setSql(hits.sql, hits.values);
    ADO_Hits->open();
    // The rows of the current hit, each with its amount of the period's factors; the share of the
    // commission a row carries by the calculation's own measure (per cent of the amount, the rate per unit).
    ADO_Documents = new DataSet(this);
    const SqlStatement rows = SalCommissionData::fHitRows(detailRecNo);
    ADO_Documents->setSql(rows.sql, rows.values);
    ADO_Documents->setMasterSource(ADO_Hits, {QStringLiteral("ListDRecNo")});

    const QString unit = amount ? QStringLiteral("مبلغ") : QStringLiteral("مقدار");
    MyDBGrid_Hits = fGrid(
        this, ADO_Hits,
        {{"Date", QStringLiteral("تاريخ"), false},
         {"SaleAmount", amount ? QStringLiteral("مبلغ فروش") : QStringLiteral("مقدار فروش"), true},
         {"ReSaleAmount", unit + QStringLiteral(" برگشتی"), true},
         {"NetAmount", unit + QStringLiteral(" خالص"), true},
         {"ObjectCode", QStringLiteral("کد کالا"), false},
         {"ObjectName", QStringLiteral("عنوان کالا"), false},
         {"ScrupleName", QStringLiteral("واحد سنجش"), false},
         {"Value", calculation == 1 ? QStringLiteral("درصد") : QStringLiteral("مبلغ واحد"), true},
         {"Amount", calculation == 3 ? QStringLiteral("مقدار") : QStringLiteral("مبلغ پورسانت"), true}});
    MyDBGrid_Hits->Columns().Items(0)->SetVisible(daily);
    for (int i : {4, 5, 6})
        MyDBGrid_Hits->Columns().Items(i)->SetVisible(calculation == 3);
    MyDBGrid_Hits->Columns().Items(7)->SetVisible(calculation == 1 || calculation == 2);
    MyDBGrid_Documents = fGrid(this, ADO_Documents,
                               {{"FinalNo", QStringLiteral("شماره"), false},
                                {"DocumentDate", QStringLiteral("تاريخ"), false},
                                {"CustomerCode", QStringLiteral("کد مشتري"), false},
                                {"CustomerName", QStringLiteral("عنوان مشتري"), false},
                                {"SaleCenterCode", QStringLiteral("کد مرکز فروش"), false},
                                {"SaleCenterName", QStringLiteral("عنوان مرکز فروش"), false},
                                {"SaleMethodName", QStringLiteral("نحوه فروش"), false},
                                {"ProcessName", QStringLiteral("عنوان فرآيند"), false},
                                {"CityName", QStringLiteral("شهر"), false},
                                {"CodeObject", QStringLiteral("کد کالا"), false},
                                {"NameObject", QStringLiteral("عنوان کالا"), false},
                                {"NameScruple", QStringLiteral("واحد سنجش"), false},
                                {"Qty", QStringLiteral("مقدار"), true},
                                {"Amount", QStringLiteral("مبلغ"), true}});
    Label_Totals = new QLabel(this);
    if (const std::optional<SalCommissionData::Totals> totals = SalCommissionData::fHitTotals(detailRecNo))
        Label_Totals->setText(
            QStringLiteral("جمع فروش : %1    جمع برگشتی : %2    جمع خالص : %3    جمع پورسانت : %4")
                .arg(totals->sale, totals->reSale, totals->net, totals->amount));

    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { AclPrintExecute(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintExecute(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclExit->setText(QStringLiteral("خروج"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, {AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit}));
    layout->addWidget(
        new QLabel(QStringLiteral("کد واسط : %1    عنوان واسط : %2").arg(sellerCode, sellerName), this));
    layout->addWidget(MyDBGrid_Hits, 1);
    layout->addWidget(Label_Totals);
    layout->addWidget(MyDBGrid_Documents, 1);
    setDataSet(ADO_Hits);
    resize(1100, 640);
}

void TForm_Sal_SubCommission::AclExportToExecute()
{
    using SalCommission::ExportField;
    // The captions of the hits' columns, as the grid shows them.
    const auto caption = [this](int column) {
        return MyDBGrid_Hits->Columns().Items(column)->Title().Caption();
    };
    const QString sale = QStringLiteral("مشخصات سند فروش");
    QList<ExportField> fields;
    if (vDaily) fields << ExportField{"Date", QStringLiteral("تاریخ")};
    fields << ExportField{"SaleAmount", caption(1), true} << ExportField{"ReSaleAmount", caption(2), true}
           << ExportField{"NetAmount", caption(3), true};
    if (vCalculation == 3)
        fields << ExportField{"ObjectCode", QStringLiteral("کد کالا"), false, QStringLiteral("کالای دریافتی"),
                              1}
               << ExportField{"ObjectName", QStringLiteral("عنوان کالا"), false,
                              QStringLiteral("کالای دریافتی"), 1}
               << ExportField{"ScrupleName", QStringLiteral("واحد سنجش"), false,
                              QStringLiteral("کالای دریافتی"), 1};
    if (vCalculation == 1 || vCalculation == 2) fields << ExportField{"Value", caption(7)};
    fields << ExportField{"TotalAmount", caption(8), true};
    const QList<QPair<const char *, const char *>> documents{{"FinalNo", "شماره سند"},
                                                             {"DocumentDate", "تاریخ سند"},
                                                             {"CustomerCode", "کد مشتری"},
                                                             {"CustomerName", "عنوان مشتری"},
                                                             {"SaleCenterCode", "کد مرکز فروش"},
                                                             {"SaleCenterName", "عنوان مرکز فروش"},
                                                             {"SaleMethodCode", "کد نحوه فروش"},
                                                             {"SaleMethodName", "عنوان نحوه فروش"},
                                                             {"ProcessName", "فرایند"},
                                                             {"CityName", "شهر"},
                                                             {"CodeObject", "کد کالا"},
                                                             {"NameObject", "عنوان کالا"},
                                                             {"NameScruple", "واحد سنجش"},
                                                             {"Qty", "مقدار"},
                                                             {"DocAmount", "مبلغ"}};
    for (const auto &[field, text] : documents)
        fields << ExportField{field, QString::fromUtf8(text), false, sale, 2};
    // The period's title and the calculation's range, read with the agent row.
    const std::optional<SalCommissionData::Range> range = SalCommissionData::fRange(vDetailRecNo);
    const bool found = range.has_value();
    const QString title = vSellerName + QStringLiteral("/جزئیات پورسانت دوره ") +
                          (found ? range->title : QString()) + QStringLiteral(" از تاریخ ") +
                          (found ? range->start : QString()) + QStringLiteral(" تا تاریخ ") +
                          (found ? range->end : QString());
    const SqlStatement detail = SalCommissionData::fDetail(vCalculation, vDetailRecNo);
    SalCommission::pExportRows(this, title, QStringLiteral("جزئیات پورسانت"), detail.sql, detail.values, fields);
}

void TForm_Sal_SubCommission::AclPrintExecute(int mode)
{
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    DataSet rows;
    const SqlStatement detail = SalCommissionData::fDetail(vCalculation, vDetailRecNo);
    rows.setSql(detail.sql, detail.values);
    rows.open();
    pReportQuery(mode,
                 vCalculation == 3 ? QStringLiteral("Rep_Sal_CommissionQty")
                                   : QStringLiteral("Rep_Sal_CommissionAmount"),
                 windowTitle(), rows);
}

// ---- Calculation ----

TForm_Sal_CalCommission::TForm_Sal_CalCommission(TForm_Sal_CommissionList *list, int mode, QWidget *parent)
    : TFormBase(parent), vList(list), vMode(mode)
{
    setObjectName(QStringLiteral("Form_Sal_CalCommission"));
    setWindowTitle(QStringLiteral("محاسبه پورسانت"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    const DataSet &period = *list->ADO_CommissionList;
    vPeriod = period.value(QStringLiteral("RecNo")).toInt();
    vIndexPeriod = period.value(QStringLiteral("IndexPeriod")).toInt();
    vOperation = period.value(QStringLiteral("IndexOperation")).toInt();
    vCalculation = period.value(QStringLiteral("IndexCalculation")).toInt();
    vTitle = period.value(QStringLiteral("CourseName")).toString();
    if (mode != 1) vRecNo = list->ADO_Commission->value(QStringLiteral("RecNo")).toInt();

    auto *top = new QGroupBox(QStringLiteral("مشخصات دوره"), this);
    auto *topLayout = new QGridLayout(top);
    const QList<std::pair<QString, QString>> shown{
        {QStringLiteral("عنوان دوره :"), vTitle},
        {QStringLiteral("تاريخ شروع :"), period.value(QStringLiteral("StartDate")).toString()},
        {QStringLiteral("تاريخ پايان :"), period.value(QStringLiteral("EndDate")).toString()},
        {QStringLiteral("مبناي زماني :"), SalCommission::fPeriodCaptions().value(vIndexPeriod - 1)},
        {QStringLiteral("مبناي عملکرد :"), SalCommission::fOperationCaptions().value(vOperation - 1)},
        {QStringLiteral("مبناي محاسبه :"), SalCommission::fCalculationCaptions().value(vCalculation - 1)},
        {QStringLiteral("تاثير فاکتور برگشتي :"), period.value(QStringLiteral("IsReSale")).toInt() == 1
                                                      ? QStringLiteral("دارد")
                                                      : QStringLiteral("ندارد")}};
    for (int i = 0; i < shown.size(); ++i) {
        topLayout->addWidget(new QLabel(shown[i].first, top), i / 4, (i % 4) * 2);
        topLayout->addWidget(new QLabel(shown[i].second, top), i / 4, (i % 4) * 2 + 1);
    }

    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_EndDate = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate}) {
        edit->setInputMask(QStringLiteral("9999/99/99;_"));
        edit->setMaximumWidth(110);
    }
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(50);
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Period->setMaxVisibleItems(13);
    const bool daily = vIndexPeriod == 1;
    if (!daily) {
        vSubPeriods =
            SalCommission::fSubPeriods(period.value(QStringLiteral("StartDate")).toString(),
                                       period.value(QStringLiteral("EndDate")).toString(), vIndexPeriod,
                                       Session.FiscalYearStart, Session.FiscalYearEnd);
        // A new calculation is offered the sub-periods without one; the server holds that again.
        const QList<int> taken = mode == 1 ? SalCommissionData::fTakenSubPeriods(vPeriod) : QList<int>();
        const int own = mode == 1 ? 0 : list->ADO_Commission->value(QStringLiteral("IndexPeriod")).toInt();
        for (const SalCommission::SubPeriod &sub : vSubPeriods)
            if (!taken.contains(sub.number)) ComboBox_Period->addItem(sub.caption, sub.number);
        connect(ComboBox_Period, &QComboBox::currentIndexChanged, this, [this] {
            const int number = ComboBox_Period->currentData().toInt();
            for (const SalCommission::SubPeriod &sub : vSubPeriods)
                if (sub.number == number) {
                    MyEdit_StartDate->setText(sub.start);
                    MyEdit_EndDate->setText(sub.end);
                }
        });
        const int at = ComboBox_Period->findData(own);
        ComboBox_Period->setCurrentIndex(-1);
        ComboBox_Period->setCurrentIndex(at >= 0 ? at : 0);
    }
    if (mode == 1) {
        MyEdit_Des->setText(fServerDate(10, QStringLiteral("FA")));
        if (daily) {
            MyEdit_StartDate->setText(period.value(QStringLiteral("StartDate")).toString());
            MyEdit_EndDate->setText(period.value(QStringLiteral("StartDate")).toString());
        }
    } else {
        MyEdit_StartDate->setText(list->ADO_Commission->value(QStringLiteral("StartDate")).toString());
        MyEdit_EndDate->setText(list->ADO_Commission->value(QStringLiteral("EndDate")).toString());
        MyEdit_Des->setText(list->ADO_Commission->value(QStringLiteral("Des")).toString());
        vChosen << SalCommissionData::fCalculationSellers(vRecNo);
    }
    MyEdit_StartDate->setReadOnly(!(mode == 1 && daily));
    MyEdit_EndDate->setReadOnly(!(mode == 1 && daily));
    ComboBox_Period->setEnabled(mode == 1 && !daily);
    ComboBox_Period->setVisible(!daily);
    MyEdit_Des->setReadOnly(mode == 2);

    ADO_Sellers = new DataSet(this);
    ADO_Chosen = new DataSet(this);
    MyDBGrid_Sellers = fGrid(this, ADO_Sellers,
                             {{"SellerCode", QStringLiteral("کد واسط"), false},
                              {"SellerName", QStringLiteral("نام واسط"), false}});
    MyDBGrid_Chosen =
        fGrid(this, ADO_Chosen,
              {{"SellerCode", QStringLiteral("کد واسط"), false},
               {"SellerName", QStringLiteral("نام واسط"), false},
               {"NetAmount",
                vCalculation == 3 ? QStringLiteral("تعداد کالا") : QStringLiteral("مبلغ خالص فروش"), true},
               {"Amount", QStringLiteral("مبلغ پورسانت"), true}});

    AclCalculation =
        fAddAction("AclCalculation", QStringLiteral("محاسبه"), [this] { AclCalculationExecute(); });
    AclSelectOne = fAddAction("AclSelectOne", QStringLiteral("افزودن يک رکورد"), [this] {
        if (!ADO_Sellers->isEmpty()) pChoose({ADO_Sellers->value(QStringLiteral("RefSeller")).toInt()}, true);
    });
    AclSelectAll = fAddAction("AclSelectAll", QStringLiteral("افزودن تمام رکوردها"), [this] {
        QList<int> all;
        for (int i = 0; i < ADO_Sellers->recordCount(); ++i)
            all << ADO_Sellers->valueAt(i, QStringLiteral("RefSeller")).toInt();
        pChoose(all, true);
    });
    AclDeSelectOne = fAddAction("AclDeSelectOne", QStringLiteral("حذف يک رکورد"), [this] {
        if (!ADO_Chosen->isEmpty()) pChoose({ADO_Chosen->value(QStringLiteral("RefSeller")).toInt()}, false);
    });
    AclDeSelectAll = fAddAction("AclDeSelectAll", QStringLiteral("حذف تمامي رکوردها"),
                                [this] { pChoose(vChosen, false); });
    AclSubCommission = fAddAction("AclSubCommission", QStringLiteral("نمايش جزئيات پورسانت"),
                                  [this] { AclSubCommissionExecute(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { AclPrintExecute(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintExecute(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });
    // The chosen agents as the left list shows them.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Chosen, MyDBGrid_Chosen,
                    QStringLiteral("محاسبه پورسانت از تاریخ ") + MyEdit_StartDate->text() +
                        QStringLiteral(" تا تاریخ ") + MyEdit_EndDate->text(),
                    QStringLiteral("محاسبه پورسانت"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    for (QAction *action : {AclCalculation, AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll})
        action->setEnabled(mode != 2);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("دوره زماني :"), this));
    range->addWidget(ComboBox_Period);
    range->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    range->addWidget(MyEdit_StartDate);
    range->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    range->addWidget(MyEdit_EndDate);
    range->addWidget(new QLabel(QStringLiteral("توضيحات :"), this));
    range->addWidget(MyEdit_Des, 1);
    auto *moves = fToolBar(this, {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll});
    moves->setOrientation(Qt::Vertical);
    auto *lists = new QHBoxLayout;
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("ليست واسط ها"), this));
    right->addWidget(MyDBGrid_Sellers);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("ليست واسط هاي انتخابي"), this));
    left->addWidget(MyDBGrid_Chosen);
    lists->addLayout(right, 2);
    lists->addWidget(moves);
    lists->addLayout(left, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, {AclCalculation, AclSubCommission, AclPrinting, AclPrintPreview,
                                      AclPrintSetup, AclExportTo, AclExit}));
    layout->addWidget(top);
    layout->addLayout(range);
    layout->addLayout(lists, 1);
    setDataSet(ADO_Chosen);
    pReadLists();
    resize(1000, 620);
}

void TForm_Sal_CalCommission::pReadLists()
{
    const SqlStatement offered = SalCommissionData::fOfferedSellers(vPeriod, vChosen);
    ADO_Sellers->setSql(offered.sql, offered.values);
    ADO_Sellers->close();
    ADO_Sellers->open();
    const SqlStatement chosen = SalCommissionData::fChosenSellers(vRecNo, vPeriod, vChosen);
    ADO_Chosen->setSql(chosen.sql, chosen.values);
    ADO_Chosen->close();
    ADO_Chosen->open();
}

void TForm_Sal_CalCommission::pChoose(const QList<int> &sellers, bool add)
{
    for (int seller : sellers) {
        if (add && !vChosen.contains(seller)) vChosen << seller;
        if (!add) vChosen.removeAll(seller);
    }
    vChanged = true;
    pReadLists();
}

bool TForm_Sal_CalCommission::AclCalculationExecute()
{
    if (vMode == 2) return false;
    if (vChosen.isEmpty()) {
        pMsgError(QStringLiteral("برای محاسبه پورسانت واسط انتخاب نشده است."));
        return false;
    }
    if (vIndexPeriod != 1 && ComboBox_Period->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("دوره زماني"));
        return false;
    }
    int saved = 0;
    const bool done = fInTransaction([&] {
        SalCommissionData::Calculation calculation;
        calculation.recNo = vRecNo;
        calculation.period = vPeriod;
        calculation.subPeriod = vIndexPeriod == 1 ? 0 : ComboBox_Period->currentData().toInt();
        calculation.startDate = MyEdit_StartDate->text();
        calculation.endDate = MyEdit_EndDate->text();
        calculation.des = MyEdit_Des->text().trimmed();
        calculation.sellers = vChosen;
        saved = SalCommissionData::fCalculate(calculation);
    });
    if (!done) return false;
    vRecNo = saved;
    vMode = 0;
    vChanged = false;
    ComboBox_Period->setEnabled(false);
    MyEdit_StartDate->setReadOnly(true);
    MyEdit_EndDate->setReadOnly(true);
    pReadLists();
    vList->pReadCalculations(vRecNo);
    pMsgInfo(QStringLiteral("محاسبه پورسانت انجام شد."));
    return true;
}

void TForm_Sal_CalCommission::AclSubCommissionExecute()
{
    if (ADO_Chosen->isEmpty() || ADO_Chosen->value(QStringLiteral("DRecNo")).isNull()) return;
    TForm_Sal_SubCommission details(ADO_Chosen->value(QStringLiteral("DRecNo")).toInt(),
                                    ADO_Chosen->value(QStringLiteral("SellerCode")).toString(),
                                    ADO_Chosen->value(QStringLiteral("SellerName")).toString(), vOperation,
                                    vCalculation, vIndexPeriod == 1, this);
    details.exec();
}

void TForm_Sal_CalCommission::AclPrintExecute(int mode)
{
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    // The title and dates reach the report as bound values.
    DataSet rows;
    const SqlStatement agents =
        SalCommissionData::fCalculationPrint(vTitle, MyEdit_StartDate->text(), MyEdit_EndDate->text(), vRecNo);
    rows.setSql(agents.sql, agents.values);
    rows.open();
    pReportQuery(mode, QStringLiteral("Rep_Sal_CalCommission"), windowTitle(), rows);
}

void TForm_Sal_CalCommission::reject()
{
    if (vChanged && vMode != 2 &&
        fMsgYesNo(QStringLiteral("اطلاعات تغییر کرده است.\r    آیا محاسبه انجام شود؟")) == mrYes &&
        !AclCalculationExecute())
        return;
    TFormBase::reject();
}

// ---- List ----

TForm_Sal_CommissionList::TForm_Sal_CommissionList(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CommissionList"));
    setWindowTitle(QStringLiteral("پورسانت"));
    pNoQuestionOnLeaving();
    // The periods that overlap the fiscal year and have agents and conditions.
    ADO_CommissionList = new DataSet(this);
    const SqlStatement periods = SalCommissionData::fPeriods();
    ADO_CommissionList->setSql(periods.sql, periods.values);
    ADO_CommissionList->open();
    // The calculations of the current period in the fiscal year, read again as the period changes.
    ADO_Commission = new DataSet(this);
    const SqlStatement calculations = SalCommissionData::fCalculations();
    ADO_Commission->setSql(calculations.sql, calculations.values);
    ADO_Commission->setMasterSource(ADO_CommissionList, {QStringLiteral("RecNo")});
    MyDBGrid_CommissionList = fGrid(this, ADO_CommissionList,
                                    {{"CourseName", QStringLiteral("عنوان دوره"), false},
                                     {"StartDate", QStringLiteral("تاريخ شروع"), false},
                                     {"EndDate", QStringLiteral("تاريخ پايان"), false},
                                     {"Period", QStringLiteral("مبناي زماني"), false},
                                     {"Calculation", QStringLiteral("مبناي محاسبه"), false},
                                     {"Operation", QStringLiteral("مبناي عملکرد"), false}});
    MyDBGrid_Commission = fGrid(this, ADO_Commission,
                                {{"StartDate", QStringLiteral("تاريخ شروع"), false},
                                 {"EndDate", QStringLiteral("تاريخ پايان"), false},
                                 {"Des", QStringLiteral("توضيحات"), false},
                                 {"NetAmount", QStringLiteral("مبلغ خالص فروش"), true},
                                 {"Amount", QStringLiteral("مبلغ پورسانت"), true}});
    pSetRight(Verb::New, 3159, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3160);
    pSetRight(Verb::Delete, 3161);
    AclView = fAddAction("AclView", QStringLiteral("نمايش"), [this] { AclViewExecute(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintExecute(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    MyDBGrid_CommissionList->SetOptions(MyDBGrid_CommissionList->Options() | dgMultiSelect);
    AclExit->setText(QStringLiteral("خروج"));
    AclOk->setVisible(false);
    AclUndo->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(this, {AclNew, AclEdit, AclView, AclDelete, AclPrinting, AclPrintPreview,
                                      AclPrintSetup, AclExportTo, AclExit}));
    layout->addWidget(new QLabel(QStringLiteral("ليست دوره ها"), this));
    layout->addWidget(MyDBGrid_CommissionList, 1);
    layout->addWidget(new QLabel(QStringLiteral("دوره هاي محاسبه شده"), this));
    layout->addWidget(MyDBGrid_Commission, 1);
    addBrowseControls({MyDBGrid_CommissionList, MyDBGrid_Commission});
    setDataSet(ADO_CommissionList);
    connect(ADO_Commission, &DataSet::currentChanged, this, [this] { pActions(); });
    pReadCalculations();
    resize(900, 600);
}

void TForm_Sal_CommissionList::pReadCalculations(int recNo)
{
    ADO_Commission->close();
    ADO_Commission->open();
    if (recNo) ADO_Commission->locate({QStringLiteral("RecNo")}, {recNo});
    pActions();
}

void TForm_Sal_CommissionList::pActions()
{
    AclNew->setEnabled(!ADO_CommissionList->isEmpty());
    for (QAction *action : {AclEdit, AclView, AclDelete})
        action->setEnabled(!ADO_Commission->isEmpty());
}

bool TForm_Sal_CommissionList::fInactive() const
{
    if (ADO_CommissionList->value(QStringLiteral("IsActive")).toInt() == 1) return false;
    pMsgError(Inactive);
    return true;
}

void TForm_Sal_CommissionList::pShowCalculation(int mode)
{
    TForm_Sal_CalCommission calculation(this, mode, this);
    calculation.exec();
    pReadCalculations(calculation.fRecNo());
}

void TForm_Sal_CommissionList::AclNewExecute()
{
    if (ADO_CommissionList->isEmpty() || fVerbDenied(Verb::New) || fInactive()) return;
    pShowCalculation(1);
}

void TForm_Sal_CommissionList::AclEditExecute()
{
    if (ADO_Commission->isEmpty() || fVerbDenied(Verb::Edit) || fInactive()) return;
    pShowCalculation(0);
}

void TForm_Sal_CommissionList::AclViewExecute()
{
    if (!ADO_Commission->isEmpty()) pShowCalculation(2);
}

void TForm_Sal_CommissionList::AclDeleteExecute()
{
    if (ADO_Commission->isEmpty() || fVerbDenied(Verb::Delete) || fInactive() || fMsgDelete() != mrYes)
        return;
    const int recNo = ADO_Commission->value(QStringLiteral("RecNo")).toInt();
    if (!fInTransaction([&] {
            SalCommissionData::pDelete(recNo);
        }))
        return;
    pReadCalculations();
    pBalloonStatus(8);
}

QList<int> TForm_Sal_CommissionList::fChosenPeriods() const
{
    QList<int> keys;
    const QStringList chosen = MyDBGrid_CommissionList->fChosenValues(QStringLiteral("RecNo"));
    if (chosen.size() >= 2)
        for (const QString &key : chosen)
            keys << key.toInt();
    else if (!ADO_CommissionList->isEmpty())
        keys << ADO_CommissionList->value(QStringLiteral("RecNo")).toInt();
    return keys;
}

void TForm_Sal_CommissionList::AclPrintExecute(int mode)
{
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    DataSet rows;
    const SqlStatement results = SalCommissionData::fPeriodResults(fChosenPeriods());
    rows.setSql(results.sql, results.values);
    rows.open();
    pReportQuery(mode, QStringLiteral("Rep_Sal_CommissionList"), windowTitle(), rows);
}

void TForm_Sal_CommissionList::AclExportToExecute()
{
    using SalCommission::ExportField;
    const QString title = QStringLiteral("لیست دوره ها");
    const SqlStatement results = SalCommissionData::fPeriodResults(fChosenPeriods());
    SalCommission::pExportRows(this, title, title, results.sql, results.values,
                               {{"CourseName", QStringLiteral("عنوان دوره")},
                                {"ViewStartDate", QStringLiteral("تاریخ شروع دوره")},
                                {"ViewEndDate", QStringLiteral("تاریخ پایان دوره")},
                                {"Period", QStringLiteral("مبنای زمانی")},
                                {"StartDate", QStringLiteral("تاریخ شروع")},
                                {"EndDate", QStringLiteral("تاریخ پایان")},
                                {"Des", QStringLiteral("توضیحات")},
                                {"Calculation", QStringLiteral("مبنای محاسبه")},
                                {"Operation", QStringLiteral("مبنای عملکرد")},
                                {"NetAmount", QStringLiteral("مبلغ خالص فروش"), true},
                                {"Amount", QStringLiteral("پورسانت"), true}});
}

void pRegisterSalCommissionForms()
{
    Registry::pRegisterFormClass<TForm_Sal_CommissionList>("TForm_Sal_CommissionList");
}
