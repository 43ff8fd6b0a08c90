#include "basedata/Unit_Cos_EstimatCosSalary.h"
#include "basedata/Unit_Cos_EstimatCosSalaryData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_EstimatCosSalary::TForm_Cos_EstimatCosSalary(QWidget *parent)
    : TForm_Cos_EstimatCostOverhead(
          parent, fCosOwnWindowTag(), QStringLiteral("Tbl_Cos_EstimateSalaryCosts"), QStringLiteral("Id"),
          {{QStringLiteral("Row"), QStringLiteral("رديف")},
           {QStringLiteral("CodeObject"), QStringLiteral("کد معین")},
           {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")},
           {QStringLiteral("ScaleCost"), QStringLiteral("پیش بینی مبلغ هزينه ها(ماهانه)")},
           {QStringLiteral("Ratio"), QStringLiteral("تعداد ماه های دوره")},
           {QStringLiteral("TotalSum"), QStringLiteral("جمع مبلغ")}})
{
    setObjectName(QStringLiteral("Form_Cos_EstimatCosSalary"));
    pVersioned(QStringLiteral("cos.salarycosts"), [this] { return QStringList{QString::number(vRNPeriod)}; });
    pStationList(7, {}, [this] { return vActual; });
    setWindowTitle(QStringLiteral("پيش بيني هزينه هاي حقوق ودستمزد"));
    ToolBar_Station->addWidget(new QLabel(QStringLiteral("شعبه :"), this));
    ComboBox_Arm = new QComboBox(this);
    ComboBox_Arm->setObjectName(QStringLiteral("ComboBox_Arm"));
    try {
        pFillAllocationArms(ComboBox_Arm, true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    ComboBox_Arm->insertItem(0, QString(), 0);
    ComboBox_Arm->setCurrentIndex(0);
    ToolBar_Station->addWidget(ComboBox_Arm);
    pSetTypedFields({QStringLiteral("ScaleCost"), QStringLiteral("TotalSum")});
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپی"), [this] { pCopyOrPaste(); });
    ToolBar_Station->addAction(AclCopy);

    // The organisation rows of the personnel's tab.
    pSetCosSalaryOrganization(ADO_Organization, Window);
    ADO_Organization.setUniqueTable(QStringLiteral("Tbl_Cos_TempOperation"));
    ADO_Organization.setKeyFields({QStringLiteral("AutoNumber")});
    MyDBGrid_Organization = fListGrid(&ADO_Organization,
                                      {{QStringLiteral("NameObject"), QStringLiteral("واحد سازمانی")},
                                       {QStringLiteral("TypeName"), QStringLiteral("پست سازمانی")},
                                       {QStringLiteral("PeopleCount"), QStringLiteral("تعداد پرسنل فعال")}},
                                      this);
    MyDBGrid_Organization->setObjectName(QStringLiteral("MyDBGrid_Organization"));
    MyDBGrid_Organization->setMinimumHeight(110);
    MyDBGrid_Organization->setMaximumHeight(170);
    connect(&ADO_Organization, &DataSet::currentChanged, this, [this] {
        if (!vReadingOrganization) pFollowOrganization();
    });
    connect(&ADO_Organization, &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::State::Browse && !vReadingOrganization) pSpreadPeople();
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        pCosEditableColumns(MyDBGrid_Organization, {QStringLiteral("PeopleCount")}, editing && !vActual);
    });

    // The totals and the line buttons of the current organisation row, above its lines.
    Label_UnitTotal = new QLabel(this);
    Label_UnitTotal->setObjectName(QStringLiteral("Label_UnitTotal"));
    Label_StationTotal = new QLabel(this);
    Label_StationTotal->setObjectName(QStringLiteral("Label_StationTotal"));
    AclCopyLines = fAddAction("AclCopyLines", QStringLiteral("کپي اطلاعات"), [this] { pCopyLines(); });
    AclPasteLines = fAddAction("AclPasteLines", QStringLiteral("چسباندن(انتقال)"), [this] { pPasteLines(); });
    auto *lineBar = new QToolBar(this);
    lineBar->addActions({AclCopyLines, AclPasteLines});
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label_UnitTotal);
    totals->addWidget(Label_Total);
    totals->addWidget(Label_StationTotal);
    totals->addStretch(1);
    totals->addWidget(lineBar);

    // The entry page the frame laid out (the totals' line, the lines and the actions) serves both kinds'
    // tabs and moves to the one shown: «دستمزد پیمانکاران» its lines alone, «دستمزد پرسنل» the
    // organisation rows above the current one's lines.
    vEntry = PageControl->widget(0);
    PageControl->removeTab(0);
    if (auto *entryLayout = qobject_cast<QVBoxLayout *>(vEntry->layout())) {
        entryLayout->removeWidget(Label_Total);
        entryLayout->insertLayout(0, totals);
    }
    Page_Contractors = new QWidget(this);
    new QVBoxLayout(Page_Contractors);
    Page_Personnel = new QWidget(this);
    auto *personnel = new QVBoxLayout(Page_Personnel);
    personnel->addWidget(MyDBGrid_Organization);
    PageControl->insertTab(0, Page_Contractors, QStringLiteral("دستمزد پیمانکاران"));
    PageControl->insertTab(1, Page_Personnel, QStringLiteral("دستمزد پرسنل"));
    personnel->addWidget(vEntry, 1);
    vEntry->show();
    PageControl->setCurrentIndex(1);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 || index == 1) pSetContractors(index == 0);
    });
    addBrowseControls({PageControl->tabBar()});
}

int TForm_Cos_EstimatCosSalary::fCurrentUnit() const
{
    return vContractors || ADO_Organization.isEmpty()
               ? 0
               : ADO_Organization.value(QStringLiteral("UnitCode")).toInt();
}

int TForm_Cos_EstimatCosSalary::fCurrentPost() const
{
    return vContractors || ADO_Organization.isEmpty()
               ? 0
               : ADO_Organization.value(QStringLiteral("PostCode")).toInt();
}

void TForm_Cos_EstimatCosSalary::pShowOrganization(int unit, int post)
{
    vReadingOrganization = true;
    try {
        pReOpenDataSet(ADO_Organization, QString());
        if (!ADO_Organization.locate({QStringLiteral("UnitCode"), QStringLiteral("PostCode")},
                                     {unit, post}) &&
            !ADO_Organization.isEmpty())
            ADO_Organization.first();
    } catch (const SqlError &error) {
        vReadingOrganization = false;
        pMsgSqlError(error);
        return;
    }
    vReadingOrganization = false;
    pFollowOrganization();
}

// The contractors' lines are all one row's; a personnel row shows its own unit and post's.
void TForm_Cos_EstimatCosSalary::pFollowOrganization()
{
    if (vContractors) {
        ADO_TempOperation.clearFilter();
    } else {
        const int unit = fCurrentUnit(), post = fCurrentPost();
        const int unitField = ADO_TempOperation.fieldIndex(QStringLiteral("RNObject"));
        const int postField = ADO_TempOperation.fieldIndex(QStringLiteral("RNProduct"));
        ADO_TempOperation.setFilter([=](const QVariantList &row) {
            return unitField >= 0 && postField >= 0 && row.value(unitField).toInt() == unit &&
                   row.value(postField).toInt() == post;
        });
    }
    pShowTotals();
}

// A people count typed on an organisation row is every line's of that unit and post, and their totals
// follow: monthly amount times months times people.
void TForm_Cos_EstimatCosSalary::pSpreadPeople()
{
    if (vContractors || ADO_Organization.isEmpty()) return;
    try {
        pCosSpreadPeople(Window, ADO_Organization.value(QStringLiteral("PeopleCount")), fCurrentUnit(),
                         fCurrentPost());
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
        pFollowAmounts();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowTotals();
}

void TForm_Cos_EstimatCosSalary::pBeforeSave()
{
    if (ADO_Organization.isOpen()) ADO_Organization.checkBrowseMode();
    TForm_Cos_EstimatCostOverhead::pBeforeSave();
}

void TForm_Cos_EstimatCosSalary::pCopyLines()
{
    if (vActual || vContractors || ADO_Organization.isEmpty()) return;
    if (!fEditing()) {
        AclEditExecute();
        if (!fEditing()) return;
    }
    vLinesUnit = fCurrentUnit();
    vLinesPost = fCurrentPost();
    vLinesCopied = true;
    pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات کپی شد"), BalloonFlags::bfInfo);
}

void TForm_Cos_EstimatCosSalary::pPasteLines()
{
    if (!vLinesCopied || !fEditing() || ADO_Organization.isEmpty()) return;
    const int unit = fCurrentUnit();
    const int post = fCurrentPost();
    if (unit == vLinesUnit && post == vLinesPost) return;
    try {
        ADO_TempOperation.checkBrowseMode();
        ADO_Organization.checkBrowseMode();
        // The copies stand on the target's post with its people, numbered after the lines; an account the
        // post already has keeps its own line (the save keeps one line per account and post).
        pCosPastePostLines(Window, fNextRow(), unit, post, vLinesUnit, vLinesPost);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vLinesCopied = false;
    pShowOrganization(unit, post);
}

void TForm_Cos_EstimatCosSalary::pCopyOrPaste()
{
    if (vActual) return;
    if (vCopyStation == 0) {
        if (fEditing() || vRNStation == 0 || ADO_Organization.isEmpty()) return;
        vCopyStation = vRNStation;
        vCopyPeriod = vRNPeriod;
        AclCopy->setText(QStringLiteral("چسباندن"));
        return;
    }
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند"));
        return;
    }
    if (fVerbDenied(Verb::New)) return;
    try {
        // The source's kept lines, read as the window reads a station's, become this station's new lines.
        pCosClearSalaryLines(Window);
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RNPeriod = vCopyPeriod;
        fetch.RNStation = vCopyStation;
        pPrepareFetch(fetch);
        fCosTempOperation(Window, CosOperation::Fetch, fetch);
        pCosRebaseSalaryLines(Window, vRNStation, vRNPeriod);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vCopyStation = vCopyPeriod = 0;
    AclCopy->setText(QStringLiteral("کپی"));
    pShowOrganization(fCurrentUnit(), fCurrentPost());
    pUnlock(true);
}

void TForm_Cos_EstimatCosSalary::pShowTotal()
{
    pShowTotals();
}

void TForm_Cos_EstimatCosSalary::pShowTotals()
{
    if (!Label_UnitTotal) return;
    QString unit = QStringLiteral("0"), forecast = QStringLiteral("0"), station = QStringLiteral("0");
    try {
        // The lines shown: the current organisation row's (all the contractors').
        const CosSalaryTotals totals =
            fCosSalaryLineTotals(Window, vContractors, fCurrentUnit(), fCurrentPost());
        unit = totals.total;
        forecast = totals.monthly;
        if (vRNPeriod && vRNStation)
            station = fCosStationSalaryTotal(vRNPeriod, vRNStation, vActual, vContractors);
    } catch (const SqlError &) {
        // The totals are an aid beside the lines; the lines stand without them.
    }
    const auto shown = [](const QString &sum) {
        return fFormatNumber(Money::fromText(sum).value_or(Money()));
    };
    Label_UnitTotal->setText(QStringLiteral("جمع هزینه واحد سازمانی: ") + shown(unit));
    Label_Total->setText(QStringLiteral("جمع پیش بینی هزینه: ") + shown(forecast));
    Label_StationTotal->setText(QStringLiteral("جمع  هزینه کل ایستگاه: ") + shown(station));
}

void TForm_Cos_EstimatCosSalary::pManagerForm(bool actual)
{
    vActual = actual;
    if (actual) {
        setWindowTitle(QStringLiteral("هزينه هاي واقعی حقوق ودستمزد"));
        pSetTypedFields({});
        MyDBGrid_Lines->Columns().Items(3)->Title().SetCaption(
            QStringLiteral("میانگین هزينه ها واقعی (ماهانه)"));
    }
    AclNew->setVisible(!actual);
    AclCopy->setVisible(!actual);
    AclCopyLines->setVisible(!actual);
    AclPasteLines->setVisible(!actual);
    AclEdit->setVisible(!actual);
    fReload();
}

void TForm_Cos_EstimatCosSalary::pSetContractors(bool contractors)
{
    const bool changed = vContractors != contractors;
    vContractors = contractors;
    QWidget *page = contractors ? Page_Contractors : Page_Personnel;
    if (PageControl->currentWidget() != page) PageControl->setCurrentWidget(page);
    if (vEntry->parentWidget() != page) {
        page->layout()->addWidget(vEntry);
        if (auto *box = qobject_cast<QVBoxLayout *>(page->layout())) box->setStretchFactor(vEntry, 1);
        vEntry->show();
    }
    MyDBGrid_Organization->setVisible(!contractors);
    AclCopyLines->setVisible(!contractors && !vActual);
    AclPasteLines->setVisible(!contractors && !vActual);
    vUnit = vPost = 0;
    if (changed) fReload();
}

void TForm_Cos_EstimatCosSalary::pPrepareFetch(CosFetch &fetch)
{
    fetch.FormTag = 3;
    fetch.Tag = vContractors ? 1 : 0;
    fetch.Actual = vActual;
}

void TForm_Cos_EstimatCosSalary::pSaveLines()
{
    pCosSaveSalaryCosts(Window, vRNPeriod, vRNStation, vActual, vContractors, fLinesVersion());
}

// The actual costs read for a station without kept ones are kept at once, as read.
void TForm_Cos_EstimatCosSalary::pAfterReload()
{
    const int unit = fCurrentUnit(), post = fCurrentPost();
    TForm_Cos_EstimatCostOverhead::pAfterReload();
    pShowOrganization(unit, post);
    if (!vActual || vSaving) return;
    bool unsaved = false;
    try {
        unsaved = fCosSalaryLinesUnsaved(Window);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!unsaved || fVerbDenied(Verb::New)) return;
    vSaving = true;
    if (fInTransaction([this] { pSaveLines(); })) fReload();
    vSaving = false;
}

void TForm_Cos_EstimatCosSalary::AclEditExecute()
{
    if (vActual) return;
    TForm_Cos_EstimatCostOverhead::AclEditExecute();
}

void TForm_Cos_EstimatCosSalary::pSetPost(int unit, int post)
{
    vUnit = unit;
    vPost = post;
}

void TForm_Cos_EstimatCosSalary::AclNewExecute()
{
    if (vActual || fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند"));
        return;
    }
    if (!vContractors) {
        // A post of the organisation chart, with its unit.
        const QList<QVariantMap> posts = fCosPick(
            this,
            QStringLiteral("(SELECT p.Parent AS RecNo, p.Company, p.Parent AS Code, p.Name, p.Child AS Unit "
                           "FROM Tbl_Fee_Organization p WHERE p.Flag = 1) AS T"),
            QStringLiteral("ليست پست های سازمانی"), QStringLiteral("Code"), QStringLiteral("کد"),
            QStringLiteral("Name"), QStringLiteral("عنوان"));
        if (posts.isEmpty()) {
            pMsgEnter(QStringLiteral("پست سازمانی"));
            return;
        }
        pSetPost(posts.first().value(QStringLiteral("unit")).toInt(),
                 posts.first().value(QStringLiteral("recno")).toInt());
    }
    // The wage accounts the post (the contractors' row) has no line of yet.
    const QList<int> accounts = fPickStationAccounts(
        1,
        QStringLiteral(
            " AND RecNo NOT IN (SELECT coalesce(RNMoein, 0) FROM Tbl_Cos_TempOperation WHERE "
            "UserID = ? AND WindowTag = ? AND coalesce(RNObject, 0) = ? AND coalesce(RNProduct, 0) "
            "= ?)"),
        {Session.UserCode, Window, vUnit, vPost});
    if (accounts.isEmpty()) return;
    try {
        // A post already in the lines keeps its people (typed on its row); a new one comes with the chart's.
        const QString people = fCosPostPeople(Window, vUnit, vPost);
        ADO_TempOperation.clearFilter();
        pAddAccounts(accounts);
        // The new lines belong to the chosen post, with its people, on the chosen branch.
        pCosPlaceNewSalaryLines(Window, ComboBox_Arm->currentData().toInt(), ComboBox_Arm->currentText(),
                                vUnit, vPost, people);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pShowOrganization(vUnit, vPost);
    pUnlock(true);
}
