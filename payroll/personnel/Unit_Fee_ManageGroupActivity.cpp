#include "personnel/Unit_Fee_ManageGroupActivity.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>
#include <functional>

namespace {
// Fills a list box with (key, caption) rows; a failed read is told and leaves it empty.
void pFillChoices(QComboBox *box, const std::function<KeyNames()> &read)
{
    box->clear();
    try {
        for (const auto &[key, caption] : read())
            box->addItem(caption, key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

// A change of the user's selection; a refusal is shown and the lists are read again all the same.
void pWriteSelection(const std::function<void()> &write)
{
    try {
        write();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

TMyEdit *fDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edShamsiDate);
    return edit;
}

bool fNoDate(const TMyEdit *edit)
{
    const QString text = edit->text().trimmed();
    return text.isEmpty() || text == QStringLiteral("/  /");
}
} // namespace

TForm_Fee_ManageGroupActivity::TForm_Fee_ManageGroupActivity(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ManageGroupActivity"));
    setWindowTitle(QStringLiteral("آغاز یا خاتمه فعالیت پرسنل بصورت گروهی"));
    setLayoutDirection(Qt::RightToLeft);

    DM_SalaryFee().CADO_DefineEmployeeType();
    DM_SalaryFee().CADO_DefineInsurance();
    ComboBox_Operation =
        fCombo(this, "ComboBox_Operation", {QStringLiteral("ترک فعالیت"), QStringLiteral("شروع فعالیت")});
    ComboBox_Operation->setCurrentIndex(-1);
    ComboBox_Employee = fCombo(this, "ComboBox_Employee");
    pFillCombo(ComboBox_Employee, DM_SalaryFee().ADO_DefineEmployeeType, QStringLiteral("EmployeeCode"),
               QStringLiteral("EmployeeName"));
    ComboBox_Insurance = fCombo(this, "ComboBox_Insurance");
    pFillCombo(ComboBox_Insurance, DM_SalaryFee().ADO_DefineInsurance, QStringLiteral("CodeInsurance"),
               QStringLiteral("NameInsurance"));
    ComboBox_StartInsurance = fCombo(this, "ComboBox_StartInsurance");
    pFillCombo(ComboBox_StartInsurance, DM_SalaryFee().ADO_DefineInsurance, QStringLiteral("CodeInsurance"),
               QStringLiteral("NameInsurance"));
    ComboBox_Arm = fCombo(this, "ComboBox_Arm");
    ComboBox_PromiseNO = fCombo(this, "ComboBox_PromiseNO");
    ComboBox_TypeService = fCombo(this, "ComboBox_TypeService");
    pFillChoices(ComboBox_TypeService, [] { return fFeeServiceTypes(); });
    MyEdit_EndDate = fDateEdit(this, "MyEdit_EndDate");
    MyEdit_ExecDate = fDateEdit(this, "MyEdit_ExecDate");
    MyEdit_StartDate = fDateEdit(this, "MyEdit_StartDate");

    const auto reopenArms = [this] {
        pFillChoices(ComboBox_Arm,
                     [this] { return fFeeInsuranceArms(ComboBox_StartInsurance->currentData()); });
    };
    connect(ComboBox_StartInsurance, &QComboBox::currentIndexChanged, this, reopenArms);
    connect(ComboBox_Arm, &QComboBox::currentIndexChanged, this, [this] {
        pFillChoices(ComboBox_PromiseNO, [this] { return fFeePromiseNumbers(ComboBox_Arm->currentData()); });
    });
    reopenArms();

    GroupBox_End = new QGroupBox(QStringLiteral("خاتمه فعالیت"), this);
    GroupBox_End->setObjectName(QStringLiteral("GroupBox_End"));
    auto *endLayout = new QFormLayout(GroupBox_End);
    endLayout->addRow(QStringLiteral("تاریخ ترک کار:"), MyEdit_EndDate);
    GroupBox_Start = new QGroupBox(QStringLiteral("شروع فعالیت"), this);
    GroupBox_Start->setObjectName(QStringLiteral("GroupBox_Start"));
    auto *startLayout = new QFormLayout(GroupBox_Start);
    startLayout->addRow(QStringLiteral("تاریخ اجرا:"), MyEdit_ExecDate);
    startLayout->addRow(QStringLiteral("تاریخ شروع کار:"), MyEdit_StartDate);
    startLayout->addRow(QStringLiteral("نوع خدمت:"), ComboBox_TypeService);
    startLayout->addRow(QStringLiteral("نوع بیمه:"), ComboBox_StartInsurance);
    startLayout->addRow(QStringLiteral("شعبه بیمه:"), ComboBox_Arm);
    startLayout->addRow(QStringLiteral("ردیف پیمان:"), ComboBox_PromiseNO);
    GroupBox_End->setEnabled(false);
    GroupBox_Start->setEnabled(false);

    ADO_PersonelList = new DataSet(this);
    ADO_SelectedPersonel = new DataSet(this);
    const QList<QPair<QString, QString>> columns{
        {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
        {QStringLiteral("FirstName"), QStringLiteral("نام")},
        {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")}};
    MyDBGrid_PersonelList = fListGrid(ADO_PersonelList, columns, this);
    MyDBGrid_PersonelList->setObjectName(QStringLiteral("MyDBGrid_PersonelList"));
    MyDBGrid_SelectedPersonel = fListGrid(ADO_SelectedPersonel, columns, this);
    MyDBGrid_SelectedPersonel->setObjectName(QStringLiteral("MyDBGrid_SelectedPersonel"));
    Label_Candidates = new QLabel(QStringLiteral("لیست پرسنل فعال"), this);

    AclSelectOne = fAddAction("AclSelectOne", QStringLiteral("افزودن يک نفر به ليست حقوق"), [this] {
        if (!ADO_PersonelList->isOpen() || ADO_PersonelList->isEmpty()) return;
        const QString person = ADO_PersonelList->value(QStringLiteral("PersonelCode")).toString();
        if (fFeeGroupChosen(person)) {
            pMsgError(QStringLiteral("نام پرسنل مورد نظر در لیست حقوق وجود دارد ."));
            if (ADO_PersonelList->recNo() >= ADO_PersonelList->recordCount())
                ADO_PersonelList->first();
            else
                ADO_PersonelList->next();
            return;
        }
        pWriteSelection([this, &person] {
            pFeeGroupChoose(person, ADO_PersonelList->value(QStringLiteral("FirstName")),
                            ADO_PersonelList->value(QStringLiteral("LastName")));
        });
        pReload();
    });
    AclSelectAll = fAddAction("AclSelectAll", QStringLiteral("افزودن تمام افراد به ليست حقوق"), [this] {
        if (ComboBox_Operation->currentIndex() < 0) return;
        pWriteSelection([this] { pFeeGroupChooseAll(fCandidates()); });
        pReload();
    });
    AclDeSelectOne = fAddAction("AclDeSelectOne", QStringLiteral("حذف يک نفر از ليست حقوق"), [this] {
        if (!ADO_SelectedPersonel->isOpen() || ADO_SelectedPersonel->isEmpty()) return;
        pWriteSelection(
            [this] { pFeeGroupUnchoose(ADO_SelectedPersonel->value(QStringLiteral("PersonelCode"))); });
        pReload();
    });
    AclDeSelectAll = fAddAction("AclDeSelectAll", QStringLiteral("حذف تمامي افراد از ليست حقوق"), [this] {
        pDelTemp();
        pReload();
    });
    AclConfirm = fAddAction("AclConfirm", QStringLiteral("تایید"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (ComboBox_Operation->currentIndex() == static_cast<int>(GroupActivity::End))
            AclOkExecute();
        else if (ComboBox_Operation->currentIndex() == static_cast<int>(GroupActivity::Start))
            AclOK1Execute();
        QApplication::restoreOverrideCursor();
    });

    for (QComboBox *box : {ComboBox_Operation, ComboBox_Employee, ComboBox_Insurance}) {
        box->setMinimumWidth(220);
        connect(box, &QComboBox::activated, this, [this] { pDataChange(); });
    }

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclConfirm, AclExit});
    auto *filters = new QFormLayout;
    filters->addRow(QStringLiteral("نوع عملیات:"), ComboBox_Operation);
    filters->addRow(QStringLiteral("نوع استخدامي :"), ComboBox_Employee);
    filters->addRow(QStringLiteral("نوع بیمه:"), ComboBox_Insurance);
    auto *top = new QHBoxLayout;
    top->addLayout(filters);
    top->addWidget(GroupBox_End);
    top->addWidget(GroupBox_Start);
    auto *moves = new QToolBar(this);
    moves->setOrientation(Qt::Vertical);
    moves->addActions({AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll});
    auto *candidates = new QVBoxLayout;
    candidates->addWidget(Label_Candidates);
    candidates->addWidget(MyDBGrid_PersonelList, 1);
    auto *selected = new QVBoxLayout;
    selected->addWidget(new QLabel(QStringLiteral("لیست پرسنل انتخاب شده"), this));
    selected->addWidget(MyDBGrid_SelectedPersonel, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(candidates, 1);
    lists->addWidget(moves);
    lists->addLayout(selected, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addLayout(lists, 1);

    pDelTemp();
    pReload();
    resize(1000, 640);
    setWindowState(Qt::WindowMaximized);
}

TForm_Fee_ManageGroupActivity::~TForm_Fee_ManageGroupActivity() = default;

void TForm_Fee_ManageGroupActivity::pDelTemp()
{
    pWriteSelection([] { pFeeGroupClearChoice(); });
}

FeeGroupCandidates TForm_Fee_ManageGroupActivity::fCandidates() const
{
    return {ComboBox_Employee->currentData().toInt(), ComboBox_Insurance->currentData().toString(),
            static_cast<GroupActivity>(ComboBox_Operation->currentIndex())};
}

void TForm_Fee_ManageGroupActivity::pReload()
{
    if (ComboBox_Operation->currentIndex() >= 0) {
        try {
            pOpenFeeGroupCandidates(*ADO_PersonelList, fCandidates());
        } catch (const SqlError &e) {
            ADO_PersonelList->close();
            pMsgSqlError(e);
        }
    }
    try {
        pOpenFeeGroupChosen(*ADO_SelectedPersonel);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fee_ManageGroupActivity::pDataChange()
{
    const int mode = ComboBox_Operation->currentIndex();
    if (mode < 0) return;
    GroupBox_End->setEnabled(mode == 0);
    GroupBox_Start->setEnabled(mode == 1);
    Label_Candidates->setText(mode == 0 ? QStringLiteral("لیست پرسنل فعال")
                                        : QStringLiteral("لیست پرسنل غیر فعال"));
    Label_Candidates->setStyleSheet(mode == 0 ? QStringLiteral("color: green")
                                              : QStringLiteral("color: red"));
    pReload();
}

void TForm_Fee_ManageGroupActivity::pRun(bool start, const QJsonObject &values)
{
    vRefused.clear();
    const int chosen = ADO_SelectedPersonel->recordCount();
    for (int row = 0; row < chosen; ++row) {
        const QString person = ADO_SelectedPersonel->valueAt(row, QStringLiteral("PersonelCode")).toString();
        const QString name = ADO_SelectedPersonel->valueAt(row, QStringLiteral("FirstName")).toString() +
                             u' ' + ADO_SelectedPersonel->valueAt(row, QStringLiteral("LastName")).toString();
        // Each call is a transaction of its own: a refused person keeps those done before and after.
        try {
            pFeeRunGroupActivity(person, start ? GroupActivity::Start : GroupActivity::End,
                                 QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)));
        } catch (const SqlError &e) {
            const QString reason = fServerRefusalText(e);
            vRefused << QStringLiteral("%1 (%2): %3")
                            .arg(name.trimmed(), person, reason.isEmpty() ? e.text : reason);
        }
    }
    const QString decreeNote = QStringLiteral(" توجه! تغییرات انجام شده منجر به صدور حکم می شود");
    if (vRefused.isEmpty()) {
        pMsgInfo(start ? QStringLiteral("عملیات با موفقیت به پایان رسید")
                       : QStringLiteral("عملیات با موفقیت به پایان رسید؛ ") + QStringLiteral("\r\r") +
                             decreeNote);
    } else {
        // The persons done are said too: the refusals alone read as if the whole run had failed.
        const int done = chosen - int(vRefused.size());
        QString text = (start ? QStringLiteral("شروع فعالیت برای این پرسنل صادر نشد:")
                              : QStringLiteral("ترک کار برای این پرسنل صادر نشد:")) +
                       u'\n' + vRefused.join(u'\n');
        if (done > 0)
            text += u'\n' + QStringLiteral("برای %1 نفر دیگر انجام شد.").arg(done) +
                    (start ? QString() : u'\n' + decreeNote.trimmed());
        pMsgError(text);
    }
    pDelTemp();
    pReload();
}

void TForm_Fee_ManageGroupActivity::AclOkExecute()
{
    if (fNoDate(MyEdit_EndDate)) {
        MyEdit_EndDate->setFocus();
        return pMsgError(QStringLiteral("تاریخ وارد نشده است"));
    }
    if (fMyMessageDlg(QStringLiteral("آیا برای تمامی پرسنل انتخاب شده در تاریخ انتخاب شده ترک کار صادر شود؟"),
                      MsgDlgType::Warning, {MsgDlgBtn::Yes, MsgDlgBtn::No}) != mrYes)
        return;
    if (ADO_SelectedPersonel->isEmpty()) return pMsgError(QStringLiteral("هیچ مورد انتخابی وجود ندارد"));
    pRun(false, {{"enddate", MyEdit_EndDate->text()}});
}

void TForm_Fee_ManageGroupActivity::AclOK1Execute()
{
    if (fNoDate(MyEdit_StartDate)) {
        MyEdit_StartDate->setFocus();
        return pMsgError(QStringLiteral("تاریخ وارد نشده است"));
    }
    if (fMyMessageDlg(
            QStringLiteral("آیا برای تمامی پرسنل انتخاب شده در تاریخ انتخاب شده شروع فعالیت صادر شود؟"),
            MsgDlgType::Warning, {MsgDlgBtn::Yes, MsgDlgBtn::No}) != mrYes)
        return;
    if (ADO_SelectedPersonel->isEmpty()) return pMsgError(QStringLiteral("هیچ مورد انتخابی وجود ندارد"));
    pRun(true, {{"execdate", MyEdit_ExecDate->text()},
                {"startdate", MyEdit_StartDate->text()},
                {"service", ComboBox_TypeService->currentData().toString()},
                {"insurance", ComboBox_StartInsurance->currentData().toString()},
                {"arm", ComboBox_Arm->currentData().toString()},
                {"promise", ComboBox_PromiseNO->currentData().toString()}});
}
