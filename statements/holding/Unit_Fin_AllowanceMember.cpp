#include "holding/Unit_Fin_AllowanceMember.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_ShareHolderCompanies.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {
Decimal fPercentOf(const QString &text)
{
    return Decimal::fromText(text.trimmed()).value_or(Decimal());
}

qint64 fWholeOf(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

TFin_SharePie::TFin_SharePie(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
}

void TFin_SharePie::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each slice is named by the holder in a legend line under the pie, in the slice's colour.
    const int line = fontMetrics().height() + 4;
    const int legend = int(vSlices.size()) * line;
    const int side = qMax(40, qMin(width(), height() - legend) - 20);
    const QRect circle((width() - side) / 2, 10, side, side);
    static const QList<QColor> colours{QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
                                       QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2),
                                       QColor(0x59, 0xa1, 0x4f), QColor(0xed, 0xc9, 0x48),
                                       QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7)};
    // Angles are drawing measures, not amounts: the percentage's text gives them.
    int start = 90 * 16;
    int top = circle.bottom() + 10;
    for (int i = 0; i < vSlices.size(); ++i) {
        const int span = qRound(vSlices.at(i).second.toString().toDouble() * 3.6 * 16);
        const QColor colour = vSlices.at(i).first == QStringLiteral("سهام تعیین نشده")
                                  ? QColor(Qt::white)
                                  : colours.at(i % colours.size());
        painter.setBrush(colour);
        painter.drawPie(circle, start, span);
        start += span;
        const QRect mark(width() - 20, top + 3, line - 8, line - 8);
        painter.drawRect(mark);
        painter.drawText(QRect(0, top, mark.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         vSlices.at(i).first);
        top += line;
    }
    if (vSlices.isEmpty()) painter.drawEllipse(circle);
}

TForm_Fin_AddAllowanceMember::TForm_Fin_AddAllowanceMember(const QString &MainCompanyName,
                                                           const QString &ShareHolderCompanyName,
                                                           int RefMainCompany, int RefShareHolderCompany,
                                                           const AllowanceValues &values, int RecNoEdit,
                                                           QWidget *parent)
    : QDialog(parent), vLocalInactive(values.vInactive)
{
    setObjectName(QStringLiteral("Form_Fin_AddAllowanceMember"));
    setWindowTitle(QStringLiteral("اطلاعات خريد سهام"));
    setLayoutDirection(Qt::RightToLeft);
    auto *form = new QFormLayout(this);
    const auto edit = [this](const char *name) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto *company = edit("MyEdit_MainCompany");
    company->setText(MainCompanyName);
    company->setReadOnly(true);
    auto *holder = edit("MyEdit_ShareHolder");
    holder->setText(ShareHolderCompanyName);
    holder->setReadOnly(true);
    form->addRow(QStringLiteral("شرکت فرعي :"), company);
    form->addRow(QStringLiteral("شرکت سهام دار :"), holder);
    vRemaining = fFinAllowanceRemaining(RefMainCompany, RecNoEdit);
    MyEdit_Percent = edit("MyEdit_Percent");
    MyEdit_Percent->setText(RecNoEdit > 0 ? values.vPercent.toString() : vRemaining.toString());
    form->addRow(QStringLiteral("درصد سهم :"), MyEdit_Percent);
    form->addRow(new QLabel(QStringLiteral("در صد سهام مانده :  % ") + vRemaining.toString(), this));
    MyEdit_Date = edit("MyEdit_Date");
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_Date->setText(values.vDate.isEmpty() ? Session.FiscalYearStart : values.vDate);
    form->addRow(QStringLiteral("تاريخ عضويت :"), MyEdit_Date);
    auto *group = new QGroupBox(QStringLiteral("نماينده شرکت "), this);
    auto *groupForm = new QFormLayout(group);
    ComboBox_Company = new QComboBox(group);
    ComboBox_Company->setObjectName(QStringLiteral("ComboBox_Company"));
    ComboBox_Person = new QComboBox(group);
    ComboBox_Person->setObjectName(QStringLiteral("ComboBox_Person"));
    auto *companies = new QToolButton(group);
    companies->setText(QStringLiteral("..."));
    auto *companyRow = new QHBoxLayout;
    companyRow->addWidget(ComboBox_Company, 1);
    companyRow->addWidget(companies);
    groupForm->addRow(QStringLiteral("شرکت نماينده:"), companyRow);
    groupForm->addRow(QStringLiteral("فرد نماينده :"), ComboBox_Person);
    form->addRow(group);
    const auto readCompanies = [this](int chosen) {
        QSignalBlocker block(ComboBox_Company);
        ComboBox_Company->clear();
        for (const IdName &c : fFinShareHolderCompanies())
            ComboBox_Company->addItem(c.name, c.key);
        ComboBox_Company->setCurrentIndex(qMax(0, ComboBox_Company->findData(chosen)));
    };
    const int person = values.vRefShareHolderPerson;
    const int personCompany = person > 0 ? fFinShareHolderPersonCompany(person) : RefShareHolderCompany;
    readCompanies(personCompany);
    pReadPersons(person);
    connect(ComboBox_Company, &QComboBox::currentIndexChanged, this, [this] { pReadPersons(0); });
    connect(companies, &QToolButton::clicked, this, [this, readCompanies] {
        const int chosen = ComboBox_Company->currentData().toInt();
        const int person = ComboBox_Person->currentData().toInt();
        TForm_Fin_ShareHolderCompanies::ShowForm(false);
        readCompanies(chosen);
        pReadPersons(person);
    });
    MyEdit_Count = edit("MyEdit_Count");
    MyEdit_Count->setText(QString::number(values.vCount));
    MyEdit_CountV = edit("MyEdit_CountV");
    MyEdit_CountV->setText(QString::number(values.vCountV));
    MyEdit_WorkStartDate = edit("MyEdit_WorkStartDate");
    MyEdit_WorkStartDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_WorkStartDate->setText(values.vWorkStartDate);
    MyEdit_FiatNumber = edit("MyEdit_FiatNumber");
    MyEdit_FiatNumber->setMaxLength(50);
    MyEdit_FiatNumber->setText(values.vFiatNumber);
    form->addRow(QStringLiteral("تعداد سهم :"), MyEdit_Count);
    form->addRow(QStringLiteral("تعداد سهم وثيقه :"), MyEdit_CountV);
    form->addRow(QStringLiteral("تاريخ انتصاب سمت :"), MyEdit_WorkStartDate);
    form->addRow(QStringLiteral("شماره حکم :"), MyEdit_FiatNumber);
    Radio_Task = new QRadioButton(QStringLiteral("موظف"), this);
    Radio_NotTask = new QRadioButton(QStringLiteral("غير موظف"), this);
    (values.visTask ? Radio_Task : Radio_NotTask)->setChecked(true);
    auto *task = new QHBoxLayout;
    task->addWidget(Radio_Task);
    task->addWidget(Radio_NotTask);
    form->addRow(task);
    CheckBox_Manager = new QCheckBox(QStringLiteral("مدير عامل"), this);
    CheckBox_ViceChairman = new QCheckBox(QStringLiteral("نايب رئيس"), this);
    CheckBox_BoardDirector = new QCheckBox(QStringLiteral("رئيس هيأت مديره"), this);
    CheckBox_BoardMember = new QCheckBox(QStringLiteral("عضو هيأت مديره"), this);
    CheckBox_Manager->setChecked(values.vPostManager);
    CheckBox_ViceChairman->setChecked(values.vPostViceChairman);
    CheckBox_BoardDirector->setChecked(values.vPostBoardDirector);
    CheckBox_BoardMember->setChecked(values.vPostBoardMember);
    auto *posts = new QHBoxLayout;
    for (QCheckBox *box :
         {CheckBox_Manager, CheckBox_ViceChairman, CheckBox_BoardDirector, CheckBox_BoardMember})
        posts->addWidget(box);
    form->addRow(posts);
    MyEdit_ActionDate = edit("MyEdit_ActionDate");
    MyEdit_ActionDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_ActionDate->setText(values.vActionDate);
    Button_Activation =
        new QPushButton(vLocalInactive ? QStringLiteral("فعال کردن") : QStringLiteral("غیر فعال کردن"), this);
    Button_Activation->setObjectName(QStringLiteral("Button_Activation"));
    auto *activation = new QHBoxLayout;
    activation->addWidget(new QLabel(QStringLiteral("تاريخ:"), this));
    activation->addWidget(MyEdit_ActionDate);
    activation->addWidget(Button_Activation);
    auto *activationBox = new QWidget(this);
    activationBox->setLayout(activation);
    activationBox->setVisible(RecNoEdit > 0);
    form->addRow(activationBox);
    Button_Ok = new QPushButton(QStringLiteral("ثبت"), this);
    Button_Ok->setObjectName(QStringLiteral("Button_Ok"));
    auto *cancel = new QPushButton(QStringLiteral("انصراف"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_Ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(Button_Ok, &QPushButton::clicked, this, [this] { fOk(); });
    connect(Button_Activation, &QPushButton::clicked, this, [this] { fActivation(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Fin_AddAllowanceMember::pReadPersons(int person)
{
    ComboBox_Person->clear();
    for (const IdName &p : fFinShareHolderPersons(ComboBox_Company->currentData().toInt()))
        ComboBox_Person->addItem(p.name, p.key);
    ComboBox_Person->setCurrentIndex(person > 0 ? ComboBox_Person->findData(person) : -1);
}

bool TForm_Fin_AddAllowanceMember::fChecked(bool activation)
{
    const std::optional<Decimal> percent = Decimal::fromText(MyEdit_Percent->text().trimmed());
    if (!percent || *percent <= Decimal() || *percent > vRemaining) {
        pMsgError(QStringLiteral("درصد وارد شده صحیح نمی باشد"));
        fSetFocus(MyEdit_Percent);
        return false;
    }
    if (ComboBox_Person->currentIndex() < 0) {
        pMsgError(QStringLiteral("نماینده شرکت را وارد نمایید"));
        fSetFocus(ComboBox_Person);
        return false;
    }
    if (activation && !fValidSolarDate(MyEdit_ActionDate->text())) {
        pMsgError(QStringLiteral("تاریخ وارد شده صحیح نمی باشد"));
        fSetFocus(MyEdit_ActionDate);
        return false;
    }
    return true;
}

bool TForm_Fin_AddAllowanceMember::fOk()
{
    if (!fChecked(false)) return false;
    Done = true;
    accept();
    return true;
}

bool TForm_Fin_AddAllowanceMember::fActivation()
{
    if (!fChecked(true)) return false;
    vLocalInactive = !vLocalInactive;
    Button_Activation->setText(vLocalInactive ? QStringLiteral("فعال کردن")
                                              : QStringLiteral("غیر فعال کردن"));
    Done = true;
    accept();
    return true;
}

AllowanceValues TForm_Fin_AddAllowanceMember::fValues() const
{
    AllowanceValues v;
    v.vPercent = fPercentOf(MyEdit_Percent->text());
    v.vDate = MyEdit_Date->text();
    v.vCount = fWholeOf(MyEdit_Count->text());
    v.vCountV = fWholeOf(MyEdit_CountV->text());
    v.vRefShareHolderPerson =
        ComboBox_Person->currentIndex() >= 0 ? ComboBox_Person->currentData().toInt() : 0;
    v.vWorkStartDate = MyEdit_WorkStartDate->text();
    v.vFiatNumber = MyEdit_FiatNumber->text();
    v.visTask = Radio_Task->isChecked();
    v.vPostManager = CheckBox_Manager->isChecked();
    v.vPostViceChairman = CheckBox_ViceChairman->isChecked();
    v.vPostBoardDirector = CheckBox_BoardDirector->isChecked();
    v.vPostBoardMember = CheckBox_BoardMember->isChecked();
    v.vInactive = vLocalInactive;
    v.vActionDate = MyEdit_ActionDate->text();
    return v;
}

bool TForm_Fin_AddAllowanceMember::ShowForm(const QString &MainCompanyName,
                                            const QString &ShareHolderCompanyName, int RefMainCompany,
                                            int RefShareHolderCompany, AllowanceValues &values, int RecNoEdit)
{
    TForm_Fin_AddAllowanceMember dialog(MainCompanyName, ShareHolderCompanyName, RefMainCompany,
                                        RefShareHolderCompany, values, RecNoEdit);
    fShowFormModal(dialog);
    if (!dialog.Done) {
        values.vPercent = Decimal();
        return false;
    }
    values = dialog.fValues();
    return true;
}

TForm_Fin_AllowanceMember::TForm_Fin_AllowanceMember(int MainCompanyID, const QString &MainCompanyName,
                                                     QWidget *parent)
    : TForm_Fin_TwoList("Form_Fin_AllowanceMember", parent),
      LocalMainCompanyID(QString::number(MainCompanyID)), LocalMainCompanyName(MainCompanyName)
{
    setWindowTitle(QStringLiteral("وضعيت سهم بري شرکتهاي سهام دار \" ") + MainCompanyName +
                   QStringLiteral(" \" "));
    pBuild(QStringLiteral("        ليست کل شرکتهاي سهام دار"), QStringLiteral("CompanyName"),
           QStringLiteral("نام شرکت سهام دار"),
           {{QStringLiteral("CompanyShareHolder"), QStringLiteral("نام شرکت سهامدار")},
            {QStringLiteral("MemberanceDate"), QStringLiteral("تاريخ عضويت")},
            {QStringLiteral("AllowancePercent"), QStringLiteral("درصد سهام")},
            {QStringLiteral("AllowanceCount"), QStringLiteral("تعداد سهام")},
            {QStringLiteral("AllowanceCountV"), QStringLiteral("تعداد سهام وثيقه")},
            {QStringLiteral("CandidateCompanyName"), QStringLiteral("شرکت نماينده")},
            {QStringLiteral("FullName"), QStringLiteral("فرد نماينده")},
            {QStringLiteral("post"), QStringLiteral("سمت")}},
           false);
    Label_Right->setText(QStringLiteral(" شرکت هاي سهام دار مربوط به \"") + MainCompanyName +
                         QStringLiteral("\""));
    // The holdings of the right list as shown print, designed under the list's title.
    findChild<QToolBar *>()->insertActions(AclExit,
                                           fListPrintActions(
                                               this, [] { return QStringLiteral("Rep_Fin_AllowanceMember"); },
                                               ADO_Right, nullptr, nullptr, Label_Right->text()));
    Button_Add->setText(QStringLiteral("افزودن سهامدار به ليست"));
    Button_AddAll->setVisible(false);
    Button_Remove->setText(QStringLiteral("حذف سهامدار از ليست"));
    CheckBox_Inactive = new QCheckBox(QStringLiteral("نمايش سهامداران غير فعال"), this);
    CheckBox_Inactive->setObjectName(QStringLiteral("CheckBox_Inactive"));
    Label_Total = new QLabel(this);
    Chart_Pie = new TFin_SharePie(this);
    vTopLayout->addWidget(CheckBox_Inactive);
    vTopLayout->addWidget(Label_Total);
    static_cast<QBoxLayout *>(vTopLayout)->addStretch();
    static_cast<QBoxLayout *>(layout())->addWidget(Chart_Pie);
    connect(CheckBox_Inactive, &QCheckBox::toggled, this, [this] { pReadRight(); });
    connect(Grid_Right, &QAbstractItemView::doubleClicked, this, [this] { pEdit(); });
    auto *editAction = new QAction(QStringLiteral("ويرايش سهام"), this);
    connect(editAction, &QAction::triggered, this, [this] { pEdit(); });
    Grid_Right->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grid_Right->addAction(editAction);
    auto *refresh = new QToolButton(this);
    refresh->setText(QStringLiteral("بازخوانی"));
    auto *define = new QToolButton(this);
    define->setText(QStringLiteral("تعريف شرکت سهام دار جديد"));
    vTopLayout->addWidget(refresh);
    vTopLayout->addWidget(define);
    const auto readLeft = [this] {
        const int at = ADO_Left->isOpen() ? ADO_Left->recNo() : 1;
        const SqlStatement left = fFinShareHolderCompaniesByKey();
        ADO_Left->setSql(left.sql, left.values);
        ADO_Left->close();
        ADO_Left->open();
        if (!ADO_Left->isEmpty()) ADO_Left->setRecNo(qMin(at, ADO_Left->recordCount()));
        pEnableButtons();
    };
    connect(refresh, &QToolButton::clicked, this, readLeft);
    connect(define, &QToolButton::clicked, this, [readLeft] {
        TForm_Fin_ShareHolderCompanies::ShowForm(false);
        readLeft();
    });
    readLeft();
    pReadRight();
    resize(980, 640);
}

void TForm_Fin_AllowanceMember::ShowForm(int MainCompanyID, const QString &MainCompanyName)
{
    TForm_Fin_AllowanceMember form(MainCompanyID, MainCompanyName);
    fShowFormModal(form);
}

void TForm_Fin_AllowanceMember::pReadRight()
{
    const int company = LocalMainCompanyID.toInt();
    Chart_Pie->vSlices.clear();
    vTotal = Decimal();
    for (const auto &slice : fFinActiveHoldings(company)) {
        Chart_Pie->vSlices.append(slice);
        vTotal += slice.second;
    }
    const Decimal hundred = *Decimal::fromText(u"100");
    if (vTotal < hundred) Chart_Pie->vSlices.append({QStringLiteral("سهام تعیین نشده"), hundred - vTotal});
    Chart_Pie->update();
    const SqlStatement holdings =
        fFinHoldingList(company, LocalMainCompanyName, CheckBox_Inactive->isChecked());
    ADO_Right->setSql(holdings.sql, holdings.values);
    ADO_Right->close();
    ADO_Right->open();
    Label_Total->setText(QStringLiteral("جمع درصد سهام : ") + Exact(vTotal).toText(3) +
                         QStringLiteral("   "));
}

bool TForm_Fin_AllowanceMember::fSave(int recNo, int holder, const AllowanceValues &v)
{
    try {
        pFinSaveHolding(LocalMainCompanyID.toInt(), recNo, holder, v);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

bool TForm_Fin_AllowanceMember::fAddStep(bool)
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightAllowanceNew)) return false;
    AllowanceValues values;
    values.vDate = Session.FiscalYearStart;
    const int holder = ADO_Left->value(QStringLiteral("RecNo")).toInt();
    if (TForm_Fin_AddAllowanceMember::ShowForm(LocalMainCompanyName,
                                               ADO_Left->asString(QStringLiteral("CompanyName")),
                                               LocalMainCompanyID.toInt(), holder, values, 0) &&
        values.vPercent > Decimal()) {
        values.vInactive = false;
        fSave(0, holder, values);
    }
    return true;
}

void TForm_Fin_AllowanceMember::pEdit()
{
    if (!ADO_Right->isOpen() || ADO_Right->isEmpty()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), RightAllowanceEdit)) return;
    const auto text = [this](const char *f) { return ADO_Right->asString(QLatin1String(f)); };
    const auto flag = [this](const char *f) { return ADO_Right->value(QLatin1String(f)).toInt() == 1; };
    AllowanceValues v;
    v.vPercent = fPercentOf(text("AllowancePercent"));
    v.vDate = text("MemberanceDate");
    v.vCount = text("AllowanceCount").toLongLong();
    v.vCountV = text("AllowanceCountV").toLongLong();
    v.vRefShareHolderPerson = text("RefShareHolderPerson").toInt();
    v.vWorkStartDate = text("WorkStartDate");
    v.vFiatNumber = text("FiatNumber");
    v.visTask = flag("IsTask");
    v.vPostManager = flag("Post_Manager");
    v.vPostViceChairman = flag("Post_ViceChairman");
    v.vPostBoardDirector = flag("Post_BoardDirector");
    v.vPostBoardMember = flag("Post_BoardMember");
    v.vInactive = flag("Inactive");
    v.vActionDate = text("ActionDate");
    const int recNo = text("RecNo").toInt();
    if (TForm_Fin_AddAllowanceMember::ShowForm(LocalMainCompanyName, text("CompanyShareHolder"),
                                               LocalMainCompanyID.toInt(),
                                               text("RefShareHolderCompany").toInt(), v, recNo) &&
        v.vPercent > Decimal())
        fSave(recNo, 0, v);
    pReadRight();
}

bool TForm_Fin_AllowanceMember::fRemoveStep(bool)
{
    if (fAccessDenied(QStringLiteral("حذف"), RightAllowanceDelete)) return false;
    if (fMsgDelete() != mrYes) return false;
    if (!ADO_Right->isOpen() || ADO_Right->isEmpty()) {
        pMsgError(QStringLiteral("شرکتی در لیست وجود ندارد !"));
        return false;
    }
    pFinRemoveHolding(LocalMainCompanyID.toInt(), ADO_Right->value(QStringLiteral("RecNo")));
    return true;
}
