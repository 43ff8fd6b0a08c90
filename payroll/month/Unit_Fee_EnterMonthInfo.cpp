#include "month/Unit_Fee_EnterMonthInfo.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "items/Unit_Fee_Items.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "month/Unit_Fee_EnterMonthActList.h"
#include "month/Unit_Fee_ListBehoofCodeMonthfee.h"
#include "month/Unit_Fee_MonthChoices.h"
#include "month/Unit_Fee_TimeCard.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using Input = FeePayslip::INTypeIndex;

const QStringList UnitTexts{
    QStringLiteral("ريال"),   QStringLiteral("درصد"),         QStringLiteral("تعداد"),
    QStringLiteral("ساعت"),   QStringLiteral("دقيقه : ساعت"), QStringLiteral("روز : ساعت : دقیقه"),
    QStringLiteral("ريال"),   QStringLiteral("کدینگی"),       QStringLiteral("متنی"),
    QStringLiteral("تاریخی"), QStringLiteral("گزینه ای"),     QStringLiteral("امتیازی"),
    QStringLiteral("درختی")};

// A stored number as typed: no trailing decimals.
QString fPlain(const QString &stored)
{
    QString text = stored.trimmed();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

// A part of a days-hours-minutes text for its box: digits as a number, an empty part empty.
QString fPart(const QString &part)
{
    const QString t = part.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QString::number(n) : t;
}

QString fTwo(const TMyEdit *box)
{
    return QString::number(box ? box->MainValue().trimmed().toInt() : 0).rightJustified(2, u'0');
}

// The end of a group operation: its lines under the shared dialog's result title, or its success.
void pShowResult(const QStringList &lines)
{
    if (lines.isEmpty()) return pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد "));
    Form_MyMsgDialog()->MyDialog(QStringLiteral("نتیجه عملیات") + u'\n' + lines.join(u'\n'), {}, {},
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
}

bool fIsDerived(const QString &param)
{
    return param == u"P107" || param == u"P130" || param == u"P134";
}
} // namespace

TWorkedRange fWorkedRange(int calendarDays, const QString &yearMonth, const QString &executeDate,
                          const QString &workEnd)
{
    TWorkedRange range{1, calendarDays};
    const auto day = [](const QString &date) {
        bool ok = false;
        const int d = date.mid(8, 2).toInt(&ok);
        return ok ? d : 1;
    };
    if (workEnd.left(7) == yearMonth) range.maximum = day(workEnd) - 1;
    if (executeDate.left(7) == yearMonth) range.maximum = range.maximum - day(executeDate) + 1;
    return range;
}

TForm_Fee_EnterMonthInfo::TForm_Fee_EnterMonthInfo(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_EnterMonthInfo"));
    setWindowTitle(QStringLiteral("ورود اطلاعات ماهانه"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, RightMonthRecordNew);
    pSetRight(Verb::Edit, RightMonthRecordEdit);
    pSetRight(Verb::Delete, RightMonthRecordDelete);

    ADO_PersonelList = new DataSet(this);
    pMakeMonthChoices(this, DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName, ComboBox_MonthNo);
    rbNew = new QRadioButton(QStringLiteral("وارد نشده"), this);
    rbNew->setObjectName(QStringLiteral("rbNew"));
    rbNew->setChecked(true);
    rbEdit = new QRadioButton(QStringLiteral("وارد شده"), this);
    rbEdit->setObjectName(QStringLiteral("rbEdit"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setMinimumWidth(500);
    MyDBGrid_ListPersonel = fListGrid(ADO_PersonelList,
                                      {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                       {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                       {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                                       {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")}},
                                      this);
    MyDBGrid_ListPersonel->setObjectName(QStringLiteral("MyDBGrid_ListPersonel"));
    MyDBGrid_ListPersonel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_ListPersonel->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));

    AclOkNext = fAddAction("AclOkNext", QStringLiteral("ثبت و بعدی"), [this] { pSaveAndMove(1); });
    AclOkNext->setToolTip(QStringLiteral("ثبت اطلاعات هر فرد و نمايش اطلاعات نفر بعدي"));
    AclOkNext->setShortcut(Qt::Key_Down);
    AclOkBack = fAddAction("AclOkBack", QStringLiteral("ثبت و قبلی"), [this] { pSaveAndMove(-1); });
    AclOkBack->setToolTip(QStringLiteral("ثبت اطلاعات هر فرد و نمايش اطلاعات نفر قبلي"));
    AclOkBack->setShortcut(Qt::Key_Up);
    CopyAll = fAddAction("CopyAll", QStringLiteral("اعمال گروهي"), [this] { pGroupSave(); });
    DeleteAll = fAddAction("DeleteAll", QStringLiteral("حذف گروهي"), [this] { pGroupDelete(); });
    SelectAll = fAddAction("SelectAll", QStringLiteral("انتخاب همه"), [this] {
        MyDBGrid_ListPersonel->selectAll();
        Label_Status->setText(QStringLiteral("تعداد افراد انتخاب شده %1 نفر").arg(fSelectedRows().size()));
    });
    // Marks the list's persons from the list only: in a box the keys select its text.
    SelectAll->setShortcut(Qt::CTRL | Qt::Key_A);
    SelectAll->setShortcutContext(Qt::WidgetShortcut);
    MyDBGrid_ListPersonel->addAction(SelectAll);
    AclFieldViewer = fAddAction("AclFieldViewer", QStringLiteral("جزئیات فیش"), [this] {
        if (ADO_PersonelList->isEmpty()) return;
        TForm_Fee_ListBehoofCodeMonthfee viewer(this);
        viewer.Execute(
            fPerson(), QString::number(fInsurance()), QString::number(PayrollPeriod().EmployeeType),
            QString::number(PayrollPeriod().WorkRecordYear), QString::number(PayrollPeriod().Month));
        viewer.ShowModal();
    });

    // Time-card files go into the list's month, employment type and insurance; the list shows what they
    // stored.
    AclTimeCard = fAddAction("AclTimeCard", QStringLiteral("خواندن اطلاعات فايل"), [this] {
        if (fEditing()) return;
        TForm_Fee_TimeCard cards(PayrollPeriod().WorkRecordYear, PayrollPeriod().Month,
                                 PayrollPeriod().EmployeeType, fInsurance(), this);
        cards.exec();
        pReadList();
        AclSearchExecute();
    });

    ADO_DetailInfo = new DataSet(this);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        try {
            pReadReport();
        } catch (const SqlError &e) {
            return pMsgServerRefusal(e);
        }
        pExportList(this, ADO_DetailInfo, MyDBGrid_DetailInfo, QStringLiteral("لیست پرسنل"),
                    QStringLiteral("لیست پرسنل"));
    });
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    // Print, preview and design read the month's records afresh, as the export does, and hand the report
    // the items with a value this month as its columns.
    const QList<QAction *> prints = fFeePrintActions(
        this,
        [this] {
            try {
                pReadReport();
            } catch (const SqlError &e) {
                pMsgServerRefusal(e);
            }
            return QStringLiteral("Rep_Fee_EnterMonthInfo");
        },
        ADO_DetailInfo,
        [this] {
            return QVariantMap{{QStringLiteral("Items"), fFeeShownItems(*ADO_DetailInfo, fPrintItems())}};
        });
    AclPrinting = prints.value(0);

    auto *bar = new QToolBar(this);
    bar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclOkNext, AclOkBack, CopyAll, DeleteAll,
                     AclFirst, AclBack, AclNext, AclLast, AclFieldViewer, AclTimeCard, AclExportTo});
    bar->addActions(prints);
    bar->addAction(AclExit);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("بيمه :"), this));
    header->addWidget(DBLookup_Insurance, 1);
    header->addWidget(new QLabel(QStringLiteral("استخدامي :"), this));
    header->addWidget(DBLookupComboBox1, 1);
    header->addWidget(new QLabel(QStringLiteral("ماه موثر:"), this));
    header->addWidget(ComboBox_MonthName, 1);
    header->addWidget(rbNew);
    header->addWidget(rbEdit);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(MyDBGrid_ListPersonel, 1);
    rightLayout->addWidget(Label_Status);
    Label_Closed = new QLabel(this);
    Label_Closed->setObjectName(QStringLiteral("Label_Closed"));
    Label_Closed->setWordWrap(true);
    Label_Closed->setStyleSheet(QStringLiteral("color: #b00000"));
    Label_Closed->hide();
    rightLayout->addWidget(Label_Closed);
    auto *split = new QSplitter(this);
    split->addWidget(right);
    split->addWidget(ScrollBox);
    split->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(header);
    layout->addWidget(split, 1);

    addBrowseControls(
        {MyDBGrid_ListPersonel, DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName, rbNew, rbEdit});
    setDataSet(ADO_PersonelList);
    pFollowList(this, ADO_PersonelList);
    connect(DBLookup_Insurance, &QComboBox::activated, this, [this] { pApplyEmployee(); });
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { pApplyEmployee(); });
    connect(ComboBox_MonthName, &QComboBox::activated, this, [this] { pApplyMonth(); });
    connect(rbNew, &QRadioButton::clicked, this, [this] { pReadList(); });
    connect(rbEdit, &QRadioButton::clicked, this, [this] { pReadList(); });
    connect(MyDBGrid_ListPersonel->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        Label_Status->setText(QStringLiteral("تعداد افراد انتخاب شده %1 نفر").arg(fSelectedRows().size()));
    });
    resize(1300, 700);

    pSelectMonthChoices(DBLookup_Insurance, DBLookupComboBox1, ComboBox_MonthName, ComboBox_MonthNo);
    pApplyEmployee();
}

TForm_Fee_EnterMonthInfo::~TForm_Fee_EnterMonthInfo()
{
    setDataSet(nullptr);
}

void TForm_Fee_EnterMonthInfo::closeEvent(QCloseEvent *event)
{
    UserDefaultsSettings().setValue(QStringLiteral("Fee_MonthSelectedIndex"),
                                    ComboBox_MonthName->currentIndex());
    TFormBase::closeEvent(event);
}

FeeMonthRecordPeriod TForm_Fee_EnterMonthInfo::fPeriod() const
{
    return {.year = PayrollPeriod().WorkRecordYear,
            .month = PayrollPeriod().Month,
            .employeeType = PayrollPeriod().EmployeeType,
            .insurance = fInsurance(),
            .yearMonth = PayrollPeriod().YearMonth};
}

int TForm_Fee_EnterMonthInfo::fInsurance() const
{
    return DBLookup_Insurance->currentData().toInt();
}

QString TForm_Fee_EnterMonthInfo::fPerson() const
{
    return ADO_PersonelList->value(QStringLiteral("PersonelCode")).toString();
}

QString TForm_Fee_EnterMonthInfo::fPersonName() const
{
    return ADO_PersonelList->value(QStringLiteral("FirstName")).toString() + u' ' +
           ADO_PersonelList->value(QStringLiteral("LastName")).toString();
}

TMyEdit *TForm_Fee_EnterMonthInfo::fBox(const QString &name) const
{
    return m_boxes.value(name);
}

QList<int> TForm_Fee_EnterMonthInfo::fSelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : MyDBGrid_ListPersonel->selectionModel()->selectedRows())
        rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && !ADO_PersonelList->isEmpty()) rows << ADO_PersonelList->recNo();
    return rows;
}

void TForm_Fee_EnterMonthInfo::pApplyEmployee()
{
    const int type = DBLookupComboBox1->currentData().toInt();
    pSetPayrollEmployeeType(type, DBLookupComboBox1->currentText());
    if (type == m_builtType && fInsurance() == m_builtInsurance && m_panel) return;
    pDestroyPanel();
    pApplyMonth();
}

void TForm_Fee_EnterMonthInfo::pApplyMonth()
{
    try {
        pReadMonth();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_EnterMonthInfo::pReadMonth()
{
    const int type = PayrollPeriod().EmployeeType;
    if (type <= 0 || ComboBox_MonthName->currentText().isEmpty()) return;
    ComboBox_MonthNo->setCurrentIndex(ComboBox_MonthName->currentIndex());
    pSetPayrollMonth(ComboBox_MonthNo->currentText(), ComboBox_MonthName->currentText());
    PayrollPeriod().WorkRecordYear = PayrollPeriod().Year;
    const std::optional<int> calendar = fWorkCalendarDays(type, PayrollPeriod().Year, PayrollPeriod().Month);
    if (!calendar) {
        pMsgError(QStringLiteral("برای استخدامی نوع ") + PayrollPeriod().EmployeeTypeName +
                  QStringLiteral(" در سال جاری جدول تقویم کاری تعریف نشده است !") + fWorkCalendarPlace());
        pDestroyPanel();
        ADO_PersonelList->close();
        AclSearchExecute();
        return;
    }
    DayCalendar = *calendar;
    if (!m_panel) pBuildPanel();
    pReadList();
}

void TForm_Fee_EnterMonthInfo::pReadList()
{
    if (PayrollPeriod().EmployeeType <= 0 || PayrollPeriod().Month <= 0) return;
    const QString person = ADO_PersonelList->isEmpty() ? QString() : fPerson();
    pSetMonthRecordList(*ADO_PersonelList, fPeriod(), rbEdit->isChecked());
    try {
        ADO_PersonelList->close();
        ADO_PersonelList->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    if (!person.isEmpty()) ADO_PersonelList->locate({QStringLiteral("PersonelCode")}, {person});
    AclSearchExecute();
}

void TForm_Fee_EnterMonthInfo::pDestroyPanel()
{
    m_boxes.clear();
    m_dateButtons.clear();
    vItems.clear();
    vLeaves.clear();
    vLoans.clear();
    vComIns.clear();
    delete ScrollBox->takeWidget();
    m_panel = nullptr;
    m_grid = nullptr;
    m_builtType = m_builtInsurance = -1;
}

void TForm_Fee_EnterMonthInfo::pBuildPanel()
{
    pDestroyPanel();
    m_builtType = PayrollPeriod().EmployeeType;
    m_builtInsurance = fInsurance();
    const bool rials = !fAccessDenied({}, RightMonthRials);
    const bool others = !fAccessDenied({}, RightMonthOthers);
    for (const TMonthPanelItem &item : fMonthPanelItems(fPeriod())) {
        if ((item.type() == Input::Rial && !rials) ||
            (item.kind != 0 && item.type() != Input::Rial && !others))
            continue;
        vItems << item;
    }
    vLeaves = fMonthLeaves(m_builtType);
    pReadMonthKinds(vLoans, vComIns);

    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("Panel_Items"));
    m_grid = new QGridLayout(m_panel);
    m_grid->setVerticalSpacing(2);
    int row = 0;
    const auto title = [&](const QString &text, const QString &color) {
        auto *label = new QLabel(text, m_panel);
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color));
        m_grid->addWidget(label, row++, 0, 1, 5);
    };
    const auto box = [&](const QString &name, int width, int length) {
        auto *edit = new TMyEdit(m_panel);
        edit->setObjectName(name);
        edit->SetEditMode(edDigit);
        edit->SetHideZero(true);
        edit->setMaxLength(length);
        edit->setFixedWidth(width);
        m_boxes.insert(name, edit);
        return edit;
    };
    const auto colon = [&] {
        auto *label = new QLabel(QStringLiteral(":"), m_panel);
        label->setStyleSheet(QStringLiteral("color: blue;"));
        return label;
    };
    const auto line = [&](const QString &name, const QString &unit, const QList<QWidget *> &inputs) {
        m_grid->addWidget(new QLabel(name, m_panel), row, 0);
        auto *cell = new QWidget(m_panel);
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        for (QWidget *w : inputs) {
            w->setProperty("Title", QString(name).remove(u':').trimmed());
            h->addWidget(w);
        }
        h->addStretch();
        m_grid->addWidget(cell, row, 1);
        auto *unitLabel = new QLabel(unit, m_panel);
        unitLabel->setStyleSheet(QStringLiteral("color: blue;"));
        m_grid->addWidget(unitLabel, row, 2);
    };
    m_grid->addWidget(new QLabel(QStringLiteral("نام عامل"), m_panel), row, 0);
    m_grid->addWidget(new QLabel(QStringLiteral("مقدار عامل"), m_panel), row, 1);
    m_grid->addWidget(new QLabel(QStringLiteral("پرداختهاي خارج از کارکرد"), m_panel), row, 4);
    ++row;
    if (!vItems.isEmpty()) title(QStringLiteral("عوامل حقوقی"), QStringLiteral("green"));
    for (const TMonthPanelItem &item : std::as_const(vItems)) {
        const QString unit =
            item.kind >= 0 && item.kind < UnitTexts.size() ? UnitTexts.at(item.kind) : QString();
        const QString name = item.title + u':';
        switch (item.kind) {
        case 0:
        case int(Input::Rial): {
            TMyEdit *edit = box(QStringLiteral("MyEdit_") + item.param, 110, 15);
            edit->SetUseSaparator(true);
            edit->SetSaparator(u',');
            line(name, unit, {edit});
            TMyEdit *view = box(QStringLiteral("MyEditView_") + item.param, 110, 15);
            view->setReadOnly(true);
            view->setFocusPolicy(Qt::NoFocus);
            view->setStyleSheet(QStringLiteral("background: rgb(242, 244, 223);"));
            m_grid->addWidget(view, row, 4);
            break;
        }
        case int(Input::HoursMinutes): {
            TMyEdit *minutes = box(QStringLiteral("MyEdit_S") + item.param, 40, 2);
            minutes->SetMaxValue(59);
            line(name, unit, {box(QStringLiteral("MyEdit_H") + item.param, 40, 3), colon(), minutes});
            break;
        }
        case int(Input::DaysHoursMinutes): {
            TMyEdit *minutes = box(QStringLiteral("MyEdit_S") + item.param, 30, 2);
            minutes->SetMaxValue(59);
            line(name, QStringLiteral("روز : دقیقه : ساعت"),
                 {box(QStringLiteral("MyEdit_D") + item.param, 30, 3), colon(),
                  box(QStringLiteral("MyEdit_H") + item.param, 30, 3), colon(), minutes});
            break;
        }
        case int(Input::Percentage): {
            TMyEdit *edit = box(QStringLiteral("MyEdit_") + item.param, 90, 5);
            edit->SetEditMode(edReal);
            line(name, unit, {edit});
            break;
        }
        case int(Input::Count):
        case int(Input::Hours):
            line(name, unit, {box(QStringLiteral("MyEdit_") + item.param, 90, 2)});
            break;
        case int(Input::Coded):
        case int(Input::Score):
            line(name, unit, {box(QStringLiteral("MyEdit_") + item.param, 90, 9)});
            break;
        default:
            continue;
        }
        if (item.listType > 0) {
            auto *button = new QPushButton(QStringLiteral("تاریخها"), m_panel);
            button->setObjectName(QStringLiteral("ButtonList_%1").arg(m_dateButtons.size() + 1));
            button->setProperty("BehoofCode", item.code);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, code = item.code] { pShowDates(code); });
            m_grid->addWidget(button, row, 3);
            m_dateButtons << button;
        }
        ++row;
    }
    if (!vLeaves.isEmpty()) title(QStringLiteral("عوامل مرخصی"), QStringLiteral("green"));
    for (const TMonthKind &leave : std::as_const(vLeaves)) {
        line(leave.title + QStringLiteral(" (روزانه) :"), QStringLiteral("روز"),
             {box(QStringLiteral("MyEdit_D") + leave.name, 90, 2)});
        ++row;
        TMyEdit *hours = box(QStringLiteral("MyEdit_H") + leave.name, 40, 2);
        hours->SetMaxValue(23);
        TMyEdit *minutes = box(QStringLiteral("MyEdit_S") + leave.name, 40, 2);
        minutes->SetMaxValue(59);
        line(leave.title + QStringLiteral(" (ساعتی) :"), QStringLiteral("دقیقه : ساعت"),
             {hours, colon(), minutes});
        ++row;
    }
    for (const auto &[kinds, caption] : {std::pair{&vLoans, QStringLiteral("عوامل وام")},
                                         std::pair{&vComIns, QStringLiteral("عوامل بیمه تکمیلی")}}) {
        if (kinds->isEmpty()) continue;
        title(caption, QStringLiteral("green"));
        for (const TMonthKind &kind : std::as_const(*kinds)) {
            TMyEdit *edit = box(QStringLiteral("MyEdit_") + kind.name, 110, 15);
            edit->SetUseSaparator(true);
            edit->SetSaparator(u',');
            line(kind.title + u':', QStringLiteral("ریال"), {edit});
            ++row;
        }
    }
    m_grid->setRowStretch(row, 1);
    ScrollBox->setWidget(m_panel);
    pSetBoxes(false);
}

void TForm_Fee_EnterMonthInfo::pSetBoxes(bool editing)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString &name = it.key();
        const bool fixed = name.startsWith(u"MyEditView") || name.startsWith(u"MyEdit_L") ||
                           name.startsWith(u"MyEdit_C") || fIsDerived(name.mid(7));
        it.value()->setReadOnly(fixed || !editing);
    }
    for (QPushButton *button : std::as_const(m_dateButtons))
        button->setEnabled(editing);
}

bool TForm_Fee_EnterMonthInfo::fClosed(bool reserves) const
{
    return !fClosedReason(reserves).isEmpty();
}

QString TForm_Fee_EnterMonthInfo::fClosedReason(bool reserves) const
{
    const QString noMonth = QStringLiteral("ماه حقوق انتخاب نشده است.");
    if (ADO_PersonelList->isEmpty() || PayrollPeriod().Month <= 0) return noMonth;
    // A test that cannot run closes the month.
    try {
        const QString closed =
            fMonthRecordClosed(fPerson(), PayrollPeriod().WorkRecordYear, PayrollPeriod().Month, reserves);
        if (closed == u"payslip")
            return QStringLiteral("برای این ماه فیش حقوقی محاسبه شده است؛ ویرایش و حذف اطلاعات ماهانه پس از"
                                  " «بازگردانی» محاسبه در «محاسبه و صدور فيش حقوقي» ممکن است.");
        if (closed == u"reserve")
            return QStringLiteral("برای این ماه ذخیره یا بازخرید (عیدی، سنوات یا مرخصی) ثبت شده است؛ حذف"
                                  " اطلاعات ماهانه پس از حذف آن ممکن است.");
        return {};
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return e.text;
    }
}

bool TForm_Fee_EnterMonthInfo::fHasRecord() const
{
    return fMonthRecordExists(fPerson(), PayrollPeriod().WorkRecordYear, PayrollPeriod().Month);
}

QString TForm_Fee_EnterMonthInfo::fLaterMonths() const
{
    return fLaterMonthRecords(fPerson(), PayrollPeriod().WorkRecordYear, PayrollPeriod().Month);
}

void TForm_Fee_EnterMonthInfo::pUpdateActions()
{
    const bool browse = !fEditing();
    const bool any = !ADO_PersonelList->isEmpty() && (!vItems.isEmpty() || !vLeaves.isEmpty());
    AclNew->setEnabled(browse && any && !vHasRecord);
    // A month closed to changes says why, on the greyed actions and below the list.
    const QString editClosed = browse && any && vHasRecord ? fClosedReason(false) : QString();
    const QString deleteClosed =
        browse && any && vHasRecord ? (editClosed.isEmpty() ? fClosedReason(true) : editClosed) : QString();
    AclEdit->setEnabled(browse && any && vHasRecord && editClosed.isEmpty());
    AclDelete->setEnabled(browse && any && vHasRecord && deleteClosed.isEmpty());
    AclEdit->setToolTip(editClosed.isEmpty() ? AclEdit->text() : editClosed);
    AclDelete->setToolTip(deleteClosed.isEmpty() ? AclDelete->text() : deleteClosed);
    Label_Closed->setText(deleteClosed);
    Label_Closed->setVisible(!deleteClosed.isEmpty());
    AclOkNext->setEnabled(!browse);
    AclOkBack->setEnabled(!browse);
    CopyAll->setEnabled(browse && any);
    DeleteAll->setEnabled(browse && any);
    AclFieldViewer->setEnabled(browse && !ADO_PersonelList->isEmpty());
    AclExportTo->setEnabled(browse && m_panel);
    AclPrinting->setEnabled(browse && m_panel);
    pSetBoxes(!browse);
}

void TForm_Fee_EnterMonthInfo::AclSearchExecute()
{
    if (m_group) return;
    // A read the server refuses is told, and the window stays as it is.
    try {
        TFormBase::AclSearchExecute();
        pUpdateActions();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Fee_EnterMonthInfo::AclClearExecute()
{
    for (TMyEdit *box : std::as_const(m_boxes))
        box->clear();
    vDates.clear();
    vHasRecord = false;
    vVersion = QVariant();
}

void TForm_Fee_EnterMonthInfo::AclFetchExecute()
{
    AclClearExecute();
    if (!m_panel) return;
    const QString person = fPerson();
    const int year = PayrollPeriod().WorkRecordYear, month = PayrollPeriod().Month;
    vVersion = fMonthRecordVersion(person, year, month);
    vHasRecord = !vVersion.isNull();
    QMap<QString, QString> stored;
    if (vHasRecord) {
        stored = fMonthRecordItems(person, year, month);
    } else {
        // A new record shows the month's instalments and premiums due.
        const QJsonObject due = fMonthRecordDue(person, year, month);
        for (auto it = due.begin(); it != due.end(); ++it)
            stored.insert(it.key(), it.value().toVariant().toString());
    }
    const auto set = [this](const QString &name, const QString &text) {
        if (TMyEdit *edit = fBox(name)) edit->setText(text);
    };
    for (const TMonthPanelItem &item : std::as_const(vItems)) {
        if (item.type() == Input::HoursMinutes) {
            set(QStringLiteral("MyEdit_H") + item.param, fPlain(stored.value(u'H' + item.param)));
            set(QStringLiteral("MyEdit_S") + item.param, fPlain(stored.value(u'S' + item.param)));
        } else if (item.type() == Input::DaysHoursMinutes) {
            const QStringList parts = stored.value(item.param).split(u':');
            set(QStringLiteral("MyEdit_D") + item.param, fPart(parts.value(0)));
            set(QStringLiteral("MyEdit_H") + item.param, fPart(parts.value(1)));
            set(QStringLiteral("MyEdit_S") + item.param, fPart(parts.value(2)));
        } else {
            set(QStringLiteral("MyEdit_") + item.param, fPlain(stored.value(item.param)));
        }
    }
    for (const TMonthKind &leave : std::as_const(vLeaves)) {
        const QString text = stored.value(leave.name);
        set(QStringLiteral("MyEdit_D") + leave.name, fPart(text.mid(0, 2)));
        set(QStringLiteral("MyEdit_H") + leave.name, fPart(text.mid(5, 2)));
        set(QStringLiteral("MyEdit_S") + leave.name, fPart(text.mid(10, 2)));
    }
    for (const QList<TMonthKind> *kinds : {&vLoans, &vComIns})
        for (const TMonthKind &kind : *kinds)
            set(QStringLiteral("MyEdit_") + kind.name, fPlain(stored.value(kind.name)));
    vDates = fMonthRecordDates(person, PayrollPeriod().YearMonth);
    vRange = fWorkedRange(DayCalendar, PayrollPeriod().YearMonth,
                          ADO_PersonelList->value(QStringLiteral("ExecuteDate")).toString(),
                          ADO_PersonelList->value(QStringLiteral("WorkEnd")).toString());
}

void TForm_Fee_EnterMonthInfo::pShowDates(int code)
{
    if (!fEditing()) return;
    const auto item =
        std::find_if(vItems.cbegin(), vItems.cend(), [code](const auto &i) { return i.code == code; });
    if (item == vItems.cend()) return;
    QStringList &dates = vDates[code];
    TForm_Fee_EnterMonthActList::ShowForm(item->title, PayrollPeriod().YearMonth, dates, this);
    if (TMyEdit *edit = fBox(QStringLiteral("MyEdit_") + item->param))
        edit->setText(QString::number(dates.size()));
}

void TForm_Fee_EnterMonthInfo::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightMonthRecordNew) || ADO_PersonelList->isEmpty()) return;
    const QString later = fSelectedRows().size() == 1 ? fLaterMonths() : QString();
    if (!later.isEmpty())
        return pMsgInfo(QStringLiteral(" برای ماه (های(   ") + later +
                        QStringLiteral(" کارکرد ثبت شده است. "));
    vNew = true;
    pLock(false);
    pUpdateActions();
    for (TMyEdit *edit : std::as_const(m_boxes))
        if (!edit->isReadOnly()) {
            edit->setFocus();
            break;
        }
}

void TForm_Fee_EnterMonthInfo::AclEditExecute()
{
    if (ADO_PersonelList->isEmpty()) return;
    const QString later = fSelectedRows().size() == 1 ? fLaterMonths() : QString();
    if (!later.isEmpty())
        return pMsgInfo(QStringLiteral(" برای ماههای ") + later + QStringLiteral(" کارکرد ثبت شده است."));
    if (fAccessDenied(QStringLiteral("ويرايش"), RightMonthRecordEdit)) return;
    vNew = false;
    pLock(false);
    pUpdateActions();
    for (TMyEdit *edit : std::as_const(m_boxes))
        if (!edit->isReadOnly()) {
            edit->setFocus();
            break;
        }
}

QJsonObject TForm_Fee_EnterMonthInfo::fPanelValues(bool withLeave) const
{
    QJsonObject values;
    const auto text = [this](const QString &name) {
        const TMyEdit *edit = fBox(name);
        return edit ? edit->MainValue().trimmed() : QString();
    };
    const auto number = [&](const QString &name) {
        const QString t = text(name);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    for (const TMonthPanelItem &item : vItems) {
        if (fIsDerived(item.param)) continue;
        if (item.type() == Input::HoursMinutes) {
            values.insert(u'H' + item.param, number(QStringLiteral("MyEdit_H") + item.param));
            values.insert(u'S' + item.param, number(QStringLiteral("MyEdit_S") + item.param));
        } else if (item.type() == Input::DaysHoursMinutes) {
            values.insert(item.param, QString(text(QStringLiteral("MyEdit_D") + item.param) + u':' +
                                              text(QStringLiteral("MyEdit_H") + item.param) + u':' +
                                              text(QStringLiteral("MyEdit_S") + item.param)));
        } else if (fBox(QStringLiteral("MyEdit_") + item.param)) {
            values.insert(item.param, number(QStringLiteral("MyEdit_") + item.param));
        }
    }
    if (withLeave)
        for (const TMonthKind &leave : vLeaves)
            values.insert(
                leave.name,
                QString(fTwo(fBox(QStringLiteral("MyEdit_D") + leave.name)) + QStringLiteral(" : ") +
                        fTwo(fBox(QStringLiteral("MyEdit_H") + leave.name)) + QStringLiteral(" : ") +
                        fTwo(fBox(QStringLiteral("MyEdit_S") + leave.name))));
    return values;
}

bool TForm_Fee_EnterMonthInfo::fSavePerson(bool withLeave, const QVariant &version)
{
    QJsonObject dates;
    for (const TMonthPanelItem &item : std::as_const(vItems))
        if (item.listType > 0 && vDates.contains(item.code))
            dates.insert(QString::number(item.code), QJsonArray::fromStringList(vDates.value(item.code)));
    const QJsonObject values = fPanelValues(withLeave);
    return fInTransaction([&] { pSaveMonthRecord(fPerson(), fPeriod(), values, dates, version); });
}

void TForm_Fee_EnterMonthInfo::AclOkExecute()
{
    const QList<int> selected = fSelectedRows();
    if (selected.size() >= 2 && AclOk->property("Tag").toInt() == 0) return pGroupSave();
    if (ADO_PersonelList->isEmpty()) return;
    const QString later = fLaterMonths();
    if (!later.isEmpty())
        return pMsgInfo(QStringLiteral(" برای ماه ") + later + QStringLiteral(" کارکرد ثبت شده است."));
    const int lastRecNo = ADO_PersonelList->recNo();
    // Minutes and leave hours past their bound, as the server refuses them.
    for (TMyEdit *edit : std::as_const(m_boxes))
        if (!edit->isReadOnly() && edit->MaxValue() > 0 && !edit->CheckBetWeen()) {
            pMsgInvalid(edit->property("Title").toString());
            edit->setFocus();
            return;
        }
    if (fBox(QStringLiteral("MyEdit_P100"))) {
        const int days =
            fBox(QStringLiteral("MyEdit_P100"))->MainValue().toInt() +
            (fBox(QStringLiteral("MyEdit_P104")) ? fBox(QStringLiteral("MyEdit_P104"))->MainValue().toInt()
                                                 : 0);
        if (days < vRange.minimum || days > vRange.maximum) {
            pMsgError(QStringLiteral(" برای ") + fPersonName() + u'(' + fPerson() + u')' +
                      QStringLiteral("بازه روزهای کارکرد ") + QString::number(vRange.minimum) +
                      QStringLiteral(" تا ") + QString::number(vRange.maximum) +
                      QStringLiteral(" روز می باشد."));
            fBox(QStringLiteral("MyEdit_P100"))->setFocus();
            return;
        }
    }
    if (fClosed(false))
        return pMsgInfo(QStringLiteral("اطلاعات ماهانه ") + fPersonName() +
                        QStringLiteral(" قابل ویرایش نمیباشد ."));
    if (!fSavePerson(true, vVersion)) return;
    pReadList();
    if (!ADO_PersonelList->isEmpty()) {
        const int target = rbNew->isChecked() ? (m_direction < 0 ? lastRecNo - 1 : lastRecNo)
                                              : (m_direction < 0 ? lastRecNo - 1 : lastRecNo + 1);
        if (target >= 1 && target <= ADO_PersonelList->recordCount()) ADO_PersonelList->setRecNo(target);
    }
    m_direction = 1;
    AclSearchExecute();
    pBalloonHint({}, QStringLiteral("اطلاعات ثبت شد."), BalloonFlags::bfInfo);
}

void TForm_Fee_EnterMonthInfo::pSaveAndMove(int direction)
{
    if (!fEditing()) return;
    QWidget *focused = focusWidget();
    const QString focusName = focused ? focused->objectName() : QString();
    m_direction = direction;
    AclOkExecute();
    if (fEditing()) return;
    if (vHasRecord)
        AclEditExecute();
    else
        AclNewExecute();
    if (TMyEdit *edit = fBox(focusName)) edit->setFocus();
}

void TForm_Fee_EnterMonthInfo::pGroupSave()
{
    const QList<int> selected = fSelectedRows();
    const bool withLeave = !(selected.size() > 1 && rbEdit->isChecked());
    QStringList skipped;
    m_group = true;
    for (int recNo : selected) {
        ADO_PersonelList->setRecNo(recNo);
        if (fClosed(false) || !fLaterMonths().isEmpty()) {
            skipped << QStringLiteral("اطلاعات ماهانه ") + fPersonName() +
                           QStringLiteral(" قابل ویرایش نمیباشد .");
            continue;
        }
        vRange = fWorkedRange(DayCalendar, PayrollPeriod().YearMonth,
                              ADO_PersonelList->value(QStringLiteral("ExecuteDate")).toString(),
                              ADO_PersonelList->value(QStringLiteral("WorkEnd")).toString());
        // Each person keeps its own dates: a group save sends none.
        const QMap<int, QStringList> dates = vDates;
        vDates.clear();
        // The panel goes over each chosen person's record as stored now.
        const QVariant version =
            fMonthRecordVersion(fPerson(), PayrollPeriod().WorkRecordYear, PayrollPeriod().Month);
        if (!fSavePerson(withLeave, version))
            skipped << QStringLiteral("اطلاعات ماهانه ") + fPersonName() + QStringLiteral(" ثبت نشد .");
        vDates = dates;
    }
    m_group = false;
    pShowResult(skipped);
    pReadList();
}

bool TForm_Fee_EnterMonthInfo::fDeletePerson()
{
    return fInTransaction(
        [this] { pDeleteMonthRecord(fPerson(), PayrollPeriod().WorkRecordYear, PayrollPeriod().Month); });
}

void TForm_Fee_EnterMonthInfo::AclDeleteExecute()
{
    const QList<int> selected = fSelectedRows();
    if (selected.isEmpty()) return pMsgInfo(QStringLiteral("لطفاً فرد مورد نظر را انتخاب نمایید"));
    if (selected.size() >= 2) return pGroupDelete();
    const QString later = fLaterMonths();
    if (!later.isEmpty())
        return pMsgInfo(QStringLiteral(" برای ماه(های) ") + later + QStringLiteral(" کارکرد ثبت شده است."));
    if (fAccessDenied(QStringLiteral("حذف"), RightMonthRecordDelete) || fMsgDelete() != mrYes) return;
    if (!fDeletePerson()) return;
    pReadList();
    pBalloonHint({}, QStringLiteral("اطلاعات حذف شد."), BalloonFlags::bfInfo);
}

void TForm_Fee_EnterMonthInfo::pGroupDelete()
{
    const QList<int> selected = fSelectedRows();
    if (fAccessDenied(QStringLiteral("حذف"), RightMonthRecordDelete) || selected.isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    QStringList lines;
    m_group = true;
    for (int recNo : selected) {
        ADO_PersonelList->setRecNo(recNo);
        const QString name = QStringLiteral("اطلاعات ماهانه ") + fPersonName();
        if (fClosed(true) || !fLaterMonths().isEmpty()) {
            lines << name + QStringLiteral(" قابل حذف نمیباشد .");
            continue;
        }
        if (!fHasRecord()) continue;
        if (!fDeletePerson()) break;
        lines << name + QStringLiteral(" حذف شد .");
    }
    m_group = false;
    pShowResult(lines);
    pReadList();
}

QVariantList TForm_Fee_EnterMonthInfo::fPrintItems() const
{
    QVariantList items;
    for (const TMonthPanelItem &item : vItems)
        if (item.kind < int(Input::Text) || item.type() == Input::Score)
            items << fFeePrintItem(item.title, item.param, item.kind);
    for (const TMonthKind &kind : vLeaves)
        items << fFeePrintItem(kind.title, kind.name, 5);
    for (const QList<TMonthKind> *kinds : {&vLoans, &vComIns})
        for (const TMonthKind &kind : *kinds)
            items << fFeePrintItem(kind.title, kind.name, 7);
    return items;
}

void TForm_Fee_EnterMonthInfo::pReadReport()
{
    QList<QPair<QString, QString>> columns{{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                           {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                           {QStringLiteral("LastName"), QStringLiteral("نام خانوادگی")}};
    QList<FeeMonthReportColumn> items;
    // Each column is the item's stored value, named as the item (an hours-and-minutes item "minutes :
    // hours").
    const auto add = [&](const QString &name, const QString &title, const QString &expression, int keys) {
        items << FeeMonthReportColumn{name, title, expression,
                                      keys == 2 ? QStringList{u'S' + name, u'H' + name} : QStringList{name}};
        columns << qMakePair(name, title);
    };
    for (const TMonthPanelItem &item : std::as_const(vItems)) {
        if (item.type() == Input::HoursMinutes)
            add(item.param, item.title, QStringLiteral("(j.x ->> ?) || ' : ' || (j.x ->> ?)"), 2);
        else if (item.kind < int(Input::Text) || item.type() == Input::Score)
            add(item.param, item.title, QStringLiteral("j.x ->> ?"), 1);
    }
    for (const QList<TMonthKind> *kinds : {&vLeaves, &vLoans, &vComIns})
        for (const TMonthKind &kind : *kinds)
            add(kind.name, kind.title, QStringLiteral("j.x ->> ?"), 1);
    add(QStringLiteral("P124"), QStringLiteral("مانده مرخصی"), QStringLiteral("replace(j.x ->> ?, ' ', '')"),
        1);
    pOpenMonthRecordReport(*ADO_DetailInfo, fPeriod(), items);
    delete MyDBGrid_DetailInfo;
    MyDBGrid_DetailInfo = fListGrid(ADO_DetailInfo, columns, this);
    MyDBGrid_DetailInfo->setObjectName(QStringLiteral("MyDBGrid_DetailInfo"));
    MyDBGrid_DetailInfo->hide();
}
