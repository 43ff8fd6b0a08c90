#include "loanfund/Unit_Loan_RequestMembers.h"

#include "loanfund/Unit_Loan_RequestFormData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_DefinePersonnel.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {
// The member data page: caption and View_Loan_Personnel's column, two to a column.
const QList<QPair<const char *, const char *>> MemberData{
    {"کـد پرسـنلي:", "PersonelCode"}, {"شماره ملی:", "NationalCode"},
    {"تاریخ تواد:", "BirthDate"},     {"شماره شناسنامه:", "Certificate"},
    {"نام:", "NamePersonel"},         {"نام خانوادگی:", "FamilyPersonel"},
    {"نام پدر:", "FatherName"},       {"مرکز مسئولیت:", "NameCostCenter"},
    {"تاریخ استخدام:", "WorkStart"},  {"اتمام فعالیت:", "WorkEnd"},
    {"استان:", "Province"},           {"شهر:", "City"},
    {"وضعیت:", "StatusTitle"}};
} // namespace

TLoanRequestMembers::TLoanRequestMembers(const QString &requests, const QList<Group> &groups,
                                         TMyDBGrid *requestGrid, QWidget *parent, bool insurance)
    : QTabWidget(parent), vRequests(requests), vInsurance(insurance)
{
    setObjectName(QStringLiteral("PageControl_Requests"));
    // The requests with their filters.
    auto *listPage = new QWidget(this);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(2, 2, 2, 2);
    auto *filters = new QHBoxLayout;
    for (const Group &group : groups) {
        QList<QCheckBox *> boxes;
        for (int i = 0; i < group.captions.size(); ++i) {
            auto *box = new QCheckBox(group.captions[i], listPage);
            box->setObjectName(QStringLiteral("CheckBox_%1%2").arg(QLatin1String(group.name)).arg(i));
            connect(box, &QCheckBox::toggled, this, &TLoanRequestMembers::filterChanged);
            filters->addWidget(box);
            boxes << box;
        }
        CheckBox_Groups << boxes;
        filters->addSpacing(10);
    }
    RadioButton_All = new QRadioButton(QStringLiteral("همه درخواست ها"), this);
    RadioButton_All->setObjectName(QStringLiteral("RadioButton_All"));
    RadioButton_Member = new QRadioButton(QStringLiteral("درخواست های پرسنل"), this);
    RadioButton_Member->setObjectName(QStringLiteral("RadioButton_Member"));
    RadioButton_All->setChecked(true);
    connect(RadioButton_Member, &QRadioButton::toggled, this, &TLoanRequestMembers::filterChanged);
    filters->addStretch(1);
    // The choice of requests and the search on the tabs' line, so that the window fits a small screen.
    auto *corner = new QWidget(this);
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    RadioButton_All->setParent(corner);
    RadioButton_Member->setParent(corner);
    cornerLayout->addWidget(RadioButton_All);
    cornerLayout->addWidget(RadioButton_Member);
    cornerLayout->addSpacing(16);
    cornerLayout->addWidget(new QLabel(QStringLiteral("جستجوی شماره درخواست:"), corner));
    MyEdit_SearchRequest = new TMyEdit(corner);
    MyEdit_SearchRequest->setObjectName(QStringLiteral("MyEdit_SearchRequest"));
    MyEdit_SearchRequest->setMaxLength(9);
    MyEdit_SearchRequest->setMaximumWidth(90);
    connect(MyEdit_SearchRequest, &QLineEdit::returnPressed, this,
            [this] { Q_EMIT searchRequested(MyEdit_SearchRequest->text().trimmed()); });
    cornerLayout->addWidget(MyEdit_SearchRequest);
    setCornerWidget(corner, Qt::TopLeftCorner);
    listLayout->addLayout(filters);
    requestGrid->setParent(listPage);
    listLayout->addWidget(requestGrid, 1);
    addTab(listPage, QStringLiteral("لیست درخواست ها"));

    // The members with their two filters.
    auto *memberPage = new QWidget(this);
    auto *memberLayout = new QVBoxLayout(memberPage);
    memberLayout->setContentsMargins(2, 2, 2, 2);
    auto *choices = new QHBoxLayout;
    const auto radios = [&](const char *name, const QStringList &captions, int checked) {
        auto *buttons = new QButtonGroup(memberPage);
        QList<QRadioButton *> list;
        for (int i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(captions[i], memberPage);
            radio->setObjectName(QStringLiteral("RadioButton_%1%2").arg(QLatin1String(name)).arg(i));
            buttons->addButton(radio, i);
            choices->addWidget(radio);
            list << radio;
        }
        list[checked]->setChecked(true);
        connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on) pReadMembers();
        });
        choices->addSpacing(16);
        return list;
    };
    RadioButton_Active = radios(
        "Active",
        {QStringLiteral("پرسنل فعال"), QStringLiteral("پرسنل غیر فعل"), QStringLiteral("همه پرسنل")}, 0);
    RadioButton_Requests = radios("Requests",
                                  {QStringLiteral("پرسنل دارای درخواست"),
                                   QStringLiteral("پرسنلی بدون درخواست"), QStringLiteral("همه پرسنل ")},
                                  2);
    choices->addStretch(1);
    if (insurance) {
        ComboBox_SearchBar = new QComboBox(memberPage);
        ComboBox_SearchBar->setObjectName(QStringLiteral("ComboBox_SearchBar"));
        ComboBox_SearchBar->addItems(
            {QStringLiteral("نوار جستجو غیر فعال"), QStringLiteral("نوار جستجو فعال")});
        choices->addWidget(new QLabel(QStringLiteral("تنظیمات نوار جستجو:"), memberPage));
        choices->addWidget(ComboBox_SearchBar);
    }
    memberLayout->addLayout(choices);
    ADO_Members = new DataSet(this);
    // The insurance requests list the members with their identity and employment; the loan requests find
    // them by code and name.
    const QList<QPair<QString, QString>> memberColumns =
        insurance
            ? QList<QPair<QString, QString>>{{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                             {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصیلی")},
                                             {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
                                             {QStringLiteral("FamilyPersonel"),
                                              QStringLiteral("نام خانوادگی")},
                                             {QStringLiteral("FatherName"), QStringLiteral("نام پدر")},
                                             {QStringLiteral("Sex"), QStringLiteral("جنسیت")},
                                             {QStringLiteral("Certificate"),
                                              QStringLiteral("شماره شناسنامه")},
                                             {QStringLiteral("CertificateSerial"),
                                              QStringLiteral("شماره سریال شناسنامه")},
                                             {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
                                             {QStringLiteral("BirthDate"), QStringLiteral("تاریخ تولد")},
                                             {QStringLiteral("BirthPlaceName"), QStringLiteral("محل تولد")},
                                             {QStringLiteral("Province"), QStringLiteral("استان")},
                                             {QStringLiteral("City"), QStringLiteral("شهر")},
                                             {QStringLiteral("EmissionPlaceName"),
                                              QStringLiteral("محل صدور")},
                                             {QStringLiteral("NameIranian"), QStringLiteral("ملیت")},
                                             {QStringLiteral("Single"), QStringLiteral("وضعیت تاهل")},
                                             {QStringLiteral("WorkStart"), QStringLiteral("شروع فعالیت")},
                                             {QStringLiteral("WorkEnd"), QStringLiteral("خاتمه فعالیت")},
                                             {QStringLiteral("EducationLevel"),
                                              QStringLiteral("مدرک تحصيلي")},
                                             {QStringLiteral("DutyState"), QStringLiteral("نظام وظيفه")}}
            : QList<QPair<QString, QString>>{
                  {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                  {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")},
                  {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
                  {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگي")},
                  {QStringLiteral("FatherName"), QStringLiteral("نام پدر")},
                  {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")}};
    MyDBGrid_Members = fListGrid(ADO_Members, memberColumns, memberPage);
    MyDBGrid_Members->setObjectName(QStringLiteral("MyDBGrid_Members"));
    MyDBGrid_Members->setMinimumHeight(60);
    // The insurance window's member grid shows its filter bar only when asked for.
    if (ComboBox_SearchBar) MyDBGrid_Members->SetShowFilterBar(false);
    if (ComboBox_SearchBar)
        connect(ComboBox_SearchBar, &QComboBox::currentIndexChanged, this,
                [this](int index) { MyDBGrid_Members->SetShowFilterBar(index == 1); });
    memberLayout->addWidget(MyDBGrid_Members, 1);
    addTab(memberPage, QStringLiteral("لیست پرسنل"));

    // The current member's data, read only.
    auto *dataPage = new QWidget(this);
    auto *dataRow = new QHBoxLayout(dataPage);
    QFormLayout *form = nullptr;
    for (int i = 0; i < MemberData.size(); ++i) {
        // Two rows of fields keep the page low.
        if (i % 2 == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(2);
            dataRow->addLayout(form, 1);
        }
        auto *edit = new TMyEdit(dataPage);
        const QString column = QLatin1String(MemberData[i].second);
        edit->setObjectName(QStringLiteral("MyEdit_Member") + column);
        // A member is found by a typed personnel or national code; the other fields only show.
        const bool typed = column == u"PersonelCode" || column == u"NationalCode";
        edit->setReadOnly(!typed);
        if (typed)
            connect(edit, &QLineEdit::returnPressed, this,
                    [this, edit, column] { fFindMember(column, edit->text()); });
        form->addRow(QString::fromUtf8(MemberData[i].first), edit);
        vMemberFields << edit;
    }
    MyEdit_MemberPersonelCode = findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberPersonelCode"));
    MyEdit_MemberNationalCode = findChild<QLineEdit *>(QStringLiteral("MyEdit_MemberNationalCode"));
    addTab(dataPage, QStringLiteral("مشخصات پرسنل"));

    // A member chosen by a double click: its requests, on the list page.
    connect(MyDBGrid_Members, &QAbstractItemView::doubleClicked, this, [this] {
        RadioButton_Member->setChecked(true);
        setCurrentIndex(0);
    });
    connect(RadioButton_All, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setCurrentIndex(0);
    });
    connect(ADO_Members, &DataSet::currentChanged, this, [this] {
        if (vReading) return;
        pShowMember();
        Q_EMIT memberChanged(fMember());
        if (RadioButton_Member->isChecked()) Q_EMIT filterChanged();
    });
    pReadMembers();
}

void TLoanRequestMembers::pReadMembers()
{
    const int member = fMember();
    int active = 2, requests = 2;
    for (int i = 0; i < 3; ++i) {
        if (RadioButton_Active[i]->isChecked()) active = i;
        if (RadioButton_Requests[i]->isChecked()) requests = i;
    }
    {
        // The grid sees the new rows; the window hears of the member once, below.
        const QScopedValueRollback reading(vReading, true);
        ADO_Members->close();
        const SqlStatement members = fLoanRequestMembers(vRequests, active, requests);
        ADO_Members->setSql(members.sql, members.values);
        ADO_Members->open();
        if (member <= 0 || !ADO_Members->locate({QStringLiteral("RecNoPersona")}, {member}))
            ADO_Members->first();
    }
    pShowMember();
    Q_EMIT memberChanged(fMember());
    if (RadioButton_Member->isChecked()) Q_EMIT filterChanged();
}

bool TLoanRequestMembers::fFindMember(const QString &column, const QString &text)
{
    const QString wanted = text.trimmed();
    const bool code = column == u"PersonelCode";
    // A personnel code is looked up among every member (an insurance window's national code too).
    if ((code || vInsurance) && !RadioButton_Requests[2]->isChecked())
        RadioButton_Requests[2]->setChecked(true);
    const auto same = [code](QString value, QString other) {
        if (!code) return value.trimmed() == other;
        // Codes are one code as numbers: "12" and "00012".
        const auto bare = [](QString s) {
            s = s.trimmed();
            while (s.size() > 1 && s.startsWith(u'0'))
                s.remove(0, 1);
            return s;
        };
        return bare(value) == bare(other);
    };
    for (int row = 0; !wanted.isEmpty() && row < ADO_Members->recordCount(); ++row) {
        if (!same(ADO_Members->valueAt(row, column).toString(), wanted)) continue;
        ADO_Members->setRecNo(row + 1);
        pShowMember();
        return true;
    }
    // None: the member's fields cleared, the typed code kept.
    for (QLineEdit *field : std::as_const(vMemberFields))
        field->setText(field->objectName() == u"MyEdit_Member" + column ? text : QString());
    return false;
}

int TLoanRequestMembers::fMember() const
{
    return ADO_Members->isOpen() && !ADO_Members->isEmpty()
               ? ADO_Members->value(QStringLiteral("RecNoPersona")).toInt()
               : 0;
}

void TLoanRequestMembers::pLocateMember(int recNoPersona)
{
    if (recNoPersona > 0 && recNoPersona != fMember())
        ADO_Members->locate({QStringLiteral("RecNoPersona")}, {recNoPersona});
}

void TLoanRequestMembers::pShowMember()
{
    const bool shown = fMember() > 0;
    for (int i = 0; i < MemberData.size(); ++i) {
        const QString column = QLatin1String(MemberData[i].second);
        QString text;
        if (shown && column == u"StatusTitle") {
            const QVariant status = ADO_Members->value(QStringLiteral("Status_Index"));
            text = status.isNull() ? QString() : fLoanMemberStatuses().value(status.toInt());
        } else if (shown) {
            text = ADO_Members->asString(column);
        }
        vMemberFields[i]->setText(text);
    }
}

QVariantList TLoanRequestMembers::fFilterValues() const
{
    QVariantList values;
    for (const QList<QCheckBox *> &group : CheckBox_Groups) {
        QList<int> keys;
        for (int i = 0; i < group.size(); ++i)
            if (group[i]->isChecked()) keys << i;
        values << (keys.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(keys)));
    }
    const int member = fMember();
    values << (RadioButton_Member->isChecked() && member > 0 ? QVariant(member)
                                                             : QVariant(QMetaType(QMetaType::Int)));
    return values;
}

QVariantList TLoanRequestMembers::fListValues(const TLoanRequestMembers *pages, int groups)
{
    QVariantList filters;
    if (pages) {
        filters = pages->fFilterValues();
    } else {
        filters = QVariantList(groups, QVariant(QMetaType(QMetaType::QString)));
        filters << QVariant(QMetaType(QMetaType::Int));
    }
    QVariantList values{Session.CompanyCode};
    for (const QVariant &value : filters)
        values << value << value;
    return values;
}
