#include "master/Unit_Sal_DocumentNoList.h"

#include "Unit_DM_Sale.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_DocumentNo.h"
#include "master/Unit_Sal_DocumentNoData.h"
#include "master/Unit_Sal_SortingProgress.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>

TForm_Sal_DocumentNoList::TForm_Sal_DocumentNoList(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DocumentNoList"));
    setWindowTitle(QStringLiteral("شماره گذاري فرمهاي فروش"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DocumentNo");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3082, QStringLiteral("اضافه"));
    pSetRight(Verb::Edit, 3083);
    pSetRight(Verb::Delete, 3084);
    AclOk->setVisible(false);
    AclUndo->setVisible(false);
    pNoQuestionOnLeaving();

    // Every form but kind 1121.
    DataSet &forms = DM_Sale().ADO_DefineForm;
    DM_Sale().CADO_DefineForm();
    Form_Sal_DocumentNo = new TForm_Sal_DocumentNo(this);

    AclView = fAddAction("AclView", QStringLiteral("نمايش اطلاعات"), [this] { AclViewExecute(); });
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي شماره گذاري"), [this] { AclCopyExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); }, Qt::CTRL | Qt::Key_P);
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    AclBFirst = fAddAction("AclBFirst", QStringLiteral("فرم اول"), [&forms] { forms.first(); });
    AclBBack = fAddAction("AclBBack", QStringLiteral("فرم قبل"), [&forms] { forms.prior(); });
    AclBNext = fAddAction("AclBNext", QStringLiteral("فرم بعد"), [&forms] { forms.next(); });
    AclBLast = fAddAction("AclBLast", QStringLiteral("فرم آخر"), [&forms] { forms.last(); });
    AclSearch = fAddAction("AclSearch", QStringLiteral("بازخوانی"), [this, &forms] {
        const QVariant form =
            forms.isOpen() && !forms.isEmpty() ? forms.value(QStringLiteral("RecNo")) : QVariant();
        DM_Sale().CADO_DefineForm();
        if (form.isValid()) forms.locate({QStringLiteral("RecNo")}, {form});
    });
    // The copy is offered only to who may copy; the server asks again.
    AclCopy->setVisible(!fAccessDenied(QString(), 3086));

    MyDBGrid_DocumentNo = fListGrid(Form_Sal_DocumentNo->ADO_DocumentNo,
                                    {{QStringLiteral("StartFiscalYear"), QStringLiteral("سال شروع")},
                                     {QStringLiteral("MinNo"), QStringLiteral("شماره شروع")},
                                     {QStringLiteral("MaxNo"), QStringLiteral("شماره پايان")}},
                                    this);
    MyDBGrid_DocumentNo->setObjectName(QStringLiteral("MyDBGrid_DocumentNo"));
    MyDBGrid_DefineForm = fListGrid(&forms,
                                    {{QStringLiteral("FormCode"), QStringLiteral("کد")},
                                     {QStringLiteral("FormName"), QStringLiteral("عنوان")},
                                     {QStringLiteral("Package"), QStringLiteral("عنوان سيستم")}},
                                    this);
    MyDBGrid_DefineForm->setObjectName(QStringLiteral("MyDBGrid_DefineForm"));
    MyDBGrid_DefineForm->SetOptions(MyDBGrid_DefineForm->Options() | dgMultiSelect);
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"),
        [this] { pSelectAllRows(MyDBGrid_DefineForm, nullptr); }, Qt::CTRL | Qt::Key_A);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclView, AclDelete, AclCopy});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclSearch, AclExit});
    auto *formBar = new QToolBar(this);
    formBar->addActions({AclBFirst, AclBBack, AclBNext, AclBLast, AclSelectAll});

    auto *upper = new QWidget(this);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(new QLabel(QStringLiteral("شماره گذاري فرم جاري"), this));
    upperLayout->addWidget(MyDBGrid_DocumentNo);
    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(formBar);
    lowerLayout->addWidget(MyDBGrid_DefineForm);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);

    addBrowseControls({MyDBGrid_DocumentNo, MyDBGrid_DefineForm});
    DataSet *rows = Form_Sal_DocumentNo->ADO_DocumentNo;
    connect(rows, &DataSet::currentChanged, this, [this] { pUpdateActions(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { pUpdateActions(); });
    connect(&forms, &DataSet::currentChanged, this, [this] { pUpdateActions(); });
    connect(&forms, &QAbstractItemModel::modelReset, this, [this] { pUpdateActions(); });
    setDataSet(rows);
    pUpdateActions();
    resize(860, 620);
}

TForm_Sal_DocumentNoList::~TForm_Sal_DocumentNoList()
{
    setDataSet(nullptr);
}

void TForm_Sal_DocumentNoList::pUpdateActions()
{
    const DataSet &forms = DM_Sale().ADO_DefineForm;
    const DataSet *rows = Form_Sal_DocumentNo->ADO_DocumentNo;
    const bool hasForm = forms.isOpen() && !forms.isEmpty();
    const bool hasRow = rows->isOpen() && !rows->isEmpty();
    AclNew->setEnabled(hasForm);
    AclEdit->setEnabled(hasRow);
    AclDelete->setEnabled(hasRow);
    AclView->setEnabled(hasRow);
    AclCopy->setEnabled(hasRow);
    if (forms.isOpen())
        pNavigationButtons(forms, AclBFirst, AclBBack, AclBLast, AclBNext);
    else
        for (QAction *move : {AclBFirst, AclBBack, AclBNext, AclBLast})
            move->setEnabled(false);
}

void TForm_Sal_DocumentNoList::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pUpdateActions();
}

bool TForm_Sal_DocumentNoList::fErrorChange(bool show)
{
    const DataSet *rows = Form_Sal_DocumentNo->ADO_DocumentNo;
    if (rows->isEmpty()) return false;
    const bool inUse =
        fSalNumberingInUse(rows->value(QStringLiteral("RefForm")), rows->value(QStringLiteral("StartFiscalYear")));
    if (inUse && show) pMsgError(QStringLiteral("از این روش شماره گذاری در اسناد استفاده شده است."));
    return inUse;
}

void TForm_Sal_DocumentNoList::AclNewExecute()
{
    if (Form_Sal_DocumentNo->fForm() == 0) return;
    if (Form_Sal_DocumentNo->pStartNew()) Form_Sal_DocumentNo->exec();
    AclSearchExecute();
}

void TForm_Sal_DocumentNoList::AclEditExecute()
{
    if (Form_Sal_DocumentNo->ADO_DocumentNo->isEmpty() || fVerbDenied(Verb::Edit)) return;
    if (Form_Sal_DocumentNo->pStartEdit(fErrorChange(false))) Form_Sal_DocumentNo->exec();
    AclSearchExecute();
}

void TForm_Sal_DocumentNoList::AclViewExecute()
{
    if (Form_Sal_DocumentNo->ADO_DocumentNo->isEmpty()) return;
    Form_Sal_DocumentNo->pStartView();
    Form_Sal_DocumentNo->exec();
}

void TForm_Sal_DocumentNoList::pDelete()
{
    pSalDeleteNumbering(Form_Sal_DocumentNo->ADO_DocumentNo->value(QStringLiteral("RecNo")));
}

void TForm_Sal_DocumentNoList::AclCopyExecute()
{
    DataSet *rows = Form_Sal_DocumentNo->ADO_DocumentNo;
    if (rows->isEmpty() || fAccessDenied(QStringLiteral("کپی شماره گذاری"), 3086)) return;
    const QString year = Session.FiscalYearStart;
    if (rows->asString(QStringLiteral("StartFiscalYear")) == year) {
        pMsgError(QStringLiteral("شماره گذاری انتخابی برای سال مالی جاری می باشد."));
        return;
    }
    if (rows->locate({QStringLiteral("StartFiscalYear")}, {year})) {
        pMsgError(QStringLiteral("برای سال مالی جاری شماره گذاری مشخص شده است."));
        return;
    }
    const int recNo = rows->value(QStringLiteral("RecNo")).toInt();
    int copied = 0;
    if (!fInTransaction([&] { copied = fSalCopyNumbering(recNo, year); }))
        return;
    pReOpenDataSet(*rows, QString());
    rows->locate({QStringLiteral("RecNo")}, {copied});
    AclSearchExecute();
}

QString TForm_Sal_DocumentNoList::pConfPrint(QVariantList &values) const
{
    const DataSet &forms = DM_Sale().ADO_DefineForm;
    QList<int> chosen;
    const QList<int> selected = MyDBGrid_DefineForm->SelectedRows();
    if (selected.size() > 1)
        for (int row : selected)
            chosen << forms.valueAt(row, QStringLiteral("RecNo")).toInt();
    else if (forms.isOpen() && !forms.isEmpty())
        chosen << forms.value(QStringLiteral("RecNo")).toInt();
    const SqlStatement print = fSalNumberingPrint(chosen, TForm_Sal_DocumentNo::fPartCaptions(),
                                                  TForm_Sal_DocumentNo::fSeparatorCaptions());
    values = print.values;
    return print.sql;
}

void TForm_Sal_DocumentNoList::pPrint(int mode)
{
    QVariantList values;
    const QString sql = pConfPrint(values);
    pReportRows(this, mode, QStringLiteral("Rep_Sal_DocumentNoList"), QStringLiteral("چاپ ") + windowTitle(),
                sql, values);
}

void pRegisterSalNumberingForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DocumentNoList>("TForm_Sal_DocumentNoList");
    Registry::pRegisterFormClass<TForm_Sal_SortingProgress>("TForm_Sal_SortingProgress");
}
