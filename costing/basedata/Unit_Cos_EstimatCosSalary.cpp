#include "basedata/Unit_Cos_EstimatCosSalary.h"

#include "common/Unit_Cos_Function.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>

TForm_Cos_EstimatCosSalary::TForm_Cos_EstimatCosSalary(QWidget *parent)
    : TForm_Cos_EstimatCostOverhead(
          parent, fCosOwnWindowTag(), QStringLiteral("Tbl_Cos_EstimateSalaryCosts"), QStringLiteral("Id"),
          {{QStringLiteral("Row"), QStringLiteral("رديف")},
           {QStringLiteral("NameObject"), QStringLiteral("واحد سازمانی")},
           {QStringLiteral("TypeName"), QStringLiteral("پست سازمانی")},
           {QStringLiteral("PeopleCount"), QStringLiteral("تعداد پرسنل فعال")},
           {QStringLiteral("CodeObject"), QStringLiteral("کد معین")},
           {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")},
           {QStringLiteral("ScaleCost"), QStringLiteral("پیش بینی مبلغ هزينه ها(ماهانه)")},
           {QStringLiteral("Ratio"), QStringLiteral("تعداد ماه های دوره")},
           {QStringLiteral("TotalSum"), QStringLiteral("جمع مبلغ")}})
{
    setObjectName(QStringLiteral("Form_Cos_EstimatCosSalary"));
    pStationList(7, {}, [this] { return vActual; });
    setWindowTitle(QStringLiteral("پيش بيني هزينه هاي حقوق ودستمزد"));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("دستمزد پرسنل"), QStringLiteral("دستمزد پیمانکاران")});
    ToolBar_Station->addWidget(ComboBox_Kind);
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this,
            [this](int index) { pSetContractors(index == 1); });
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
    pSetTypedFields({QStringLiteral("PeopleCount"), QStringLiteral("ScaleCost"), QStringLiteral("TotalSum")});
    Label_UnitTotal = new QLabel(this);
    Label_UnitTotal->setObjectName(QStringLiteral("Label_UnitTotal"));
    Label_StationTotal = new QLabel(this);
    Label_StationTotal->setObjectName(QStringLiteral("Label_StationTotal"));
    ToolBar_Station->addSeparator();
    ToolBar_Station->addWidget(Label_UnitTotal);
    ToolBar_Station->addSeparator();
    ToolBar_Station->addWidget(Label_StationTotal);
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] { pShowTotals(); });
    AclCopy = fAddAction("AclCopy", QStringLiteral("کپی"), [this] { pCopyOrPaste(); });
    ToolBar_Station->addAction(AclCopy);
    AclCopyLines = fAddAction("AclCopyLines", QStringLiteral("کپي اطلاعات"), [this] { pCopyLines(); });
    AclPasteLines =
        fAddAction("AclPasteLines", QStringLiteral("چسباندن(انتقال)"), [this] { pPasteLines(); });
    ToolBar_Station->addAction(AclCopyLines);
    ToolBar_Station->addAction(AclPasteLines);
}

void TForm_Cos_EstimatCosSalary::pCopyLines()
{
    if (vActual || vContractors || ADO_TempOperation.isEmpty()) return;
    if (!fEditing()) {
        AclEditExecute();
        if (!fEditing()) return;
    }
    vLinesUnit = ADO_TempOperation.value(QStringLiteral("RNObject")).toInt();
    vLinesPost = ADO_TempOperation.value(QStringLiteral("RNProduct")).toInt();
    vLinesCopied = true;
    pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات کپی شد"), BalloonFlags::bfInfo);
}

void TForm_Cos_EstimatCosSalary::pPasteLines()
{
    if (!vLinesCopied || !fEditing() || ADO_TempOperation.isEmpty()) return;
    const int unit = ADO_TempOperation.value(QStringLiteral("RNObject")).toInt();
    const int post = ADO_TempOperation.value(QStringLiteral("RNProduct")).toInt();
    if (unit == vLinesUnit && post == vLinesPost) return;
    try {
        ADO_TempOperation.checkBrowseMode();
        // The copies stand on the target's post with its people, numbered after the lines; an account the
        // post already has keeps its own line (the save keeps one line per account and post).
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                "RNStation, RNMoein, CodeObject, NameMoein, ScaleCost, Ratio, TotalSum, RNArm, NameArm, Des, "
                "RNObject, RNProduct, NameObject, TypeName, PeopleCount) "
                "SELECT s.Company, s.UserID, s.WindowTag, 0, ? + row_number() OVER (ORDER BY s.Row) - 1, s.RNPeriod, s.RNStation, s.RNMoein, "
                "s.CodeObject, s.NameMoein, s.ScaleCost, s.Ratio, s.ScaleCost * t.PeopleCount * s.Ratio, "
                "s.RNArm, s.NameArm, s.Des, t.RNObject, t.RNProduct, t.NameObject, t.TypeName, t.PeopleCount "
                "FROM Tbl_Cos_TempOperation s CROSS JOIN (SELECT RNObject, RNProduct, NameObject, TypeName, "
                "coalesce(PeopleCount, 1) AS PeopleCount FROM Tbl_Cos_TempOperation WHERE Company = ? AND "
                "UserID = ? AND WindowTag = ? AND RNObject = ? AND RNProduct = ? LIMIT 1) t "
                "WHERE s.Company = ? AND s.UserID = ? AND s.WindowTag = ? AND coalesce(s.RNObject, 0) = ? "
                "AND coalesce(s.RNProduct, 0) = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation d WHERE "
                "d.Company = s.Company AND d.UserID = s.UserID AND d.WindowTag = s.WindowTag AND d.RNObject = "
                "t.RNObject AND d.RNProduct = t.RNProduct AND d.RNMoein = s.RNMoein) ORDER BY s.Row"),
            {fNextRow(), Session.CompanyCode, Session.UserCode, Window, unit, post, Session.CompanyCode, Session.UserCode,
             Window, vLinesUnit, vLinesPost});
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vLinesCopied = false;
}

void TForm_Cos_EstimatCosSalary::pCopyOrPaste()
{
    if (vActual) return;
    if (vCopyStation == 0) {
        if (fEditing() || vRNStation == 0 || ADO_TempOperation.isEmpty()) return;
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
        pExecSQL(QStringLiteral(
                     "DELETE FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = ?"),
                 {Session.CompanyCode, Session.UserCode, Window});
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RNPeriod = vCopyPeriod;
        fetch.RNStation = vCopyStation;
        pPrepareFetch(fetch);
        fCosTempOperation(Window, CosOperation::Fetch, fetch);
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RecNo = 0, RNStation = ?, RNPeriod = ? WHERE "
                           "Company = ? AND UserID = ? AND WindowTag = ?"),
            {vRNStation, vRNPeriod, Session.CompanyCode, Session.UserCode, Window});
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vCopyStation = vCopyPeriod = 0;
    AclCopy->setText(QStringLiteral("کپی"));
    pUnlock(true);
}

void TForm_Cos_EstimatCosSalary::pShowTotals()
{
    QString unit = QStringLiteral("0"), station = QStringLiteral("0");
    try {
        if (ADO_TempOperation.isOpen() && !ADO_TempOperation.isEmpty())
            unit = fSqlValue(
                QStringLiteral(
                    "SELECT round(coalesce(sum(TotalSum), 0), 2) FROM Tbl_Cos_TempOperation "
                    "WHERE Company = ? AND UserID = ? AND WindowTag = ? AND coalesce(RNObject, 0) = ? "
                    "AND coalesce(RNProduct, 0) = ?"),
                {Session.CompanyCode, Session.UserCode, Window,
                 ADO_TempOperation.value(QStringLiteral("RNObject")).toInt(),
                 ADO_TempOperation.value(QStringLiteral("RNProduct")).toInt()});
        if (vRNPeriod && vRNStation)
            station = fSqlValue(
                QStringLiteral(
                    "SELECT round(coalesce(sum(coalesce(c.TotalAmount, "
                    "c.PeopleAverageCost * c.CountOfMonths)), 0), 2) FROM Tbl_Cos_EstimateSalaryCosts c "
                    "JOIN Tbl_Cos_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = "
                    "c.RefId WHERE o.Company = ? AND o.RNPeriod = ? AND o.RNStation = ? AND o.Actual = ? "
                    "AND o.Contractors = ?"),
                {Session.CompanyCode, vRNPeriod, vRNStation, vActual, vContractors});
    } catch (const SqlError &) {
        // The totals are an aid beside the lines; the lines stand without them.
    }
    const auto shown = [](const QString &sum) {
        return fFormatNumber(Money::fromText(sum).value_or(Money()));
    };
    Label_UnitTotal->setText(QStringLiteral("جمع هزینه واحد سازمانی: ") + shown(unit));
    Label_StationTotal->setText(QStringLiteral("جمع  هزینه کل ایستگاه: ") + shown(station));
}

void TForm_Cos_EstimatCosSalary::pManagerForm(bool actual)
{
    vActual = actual;
    if (actual) {
        setWindowTitle(QStringLiteral("هزينه هاي واقعی حقوق ودستمزد"));
        pSetTypedFields({});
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
    vContractors = contractors;
    if (ComboBox_Kind->currentIndex() != (contractors ? 1 : 0))
        ComboBox_Kind->setCurrentIndex(contractors ? 1 : 0);
    vUnit = vPost = 0;
    fReload();
}

void TForm_Cos_EstimatCosSalary::pPrepareFetch(CosFetch &fetch)
{
    fetch.FormTag = 3;
    fetch.Tag = vContractors ? 1 : 0;
    fetch.Actual = vActual;
}

void TForm_Cos_EstimatCosSalary::pSaveLines()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, Window, vRNPeriod, vRNStation, vActual, vContractors});
}

// The actual costs read for a station without kept ones are kept at once, as read.
void TForm_Cos_EstimatCosSalary::pAfterReload()
{
    TForm_Cos_EstimatCostOverhead::pAfterReload();
    pShowTotals();
    if (!vActual || vSaving || ADO_TempOperation.isEmpty()) return;
    bool unsaved = false;
    for (int row = 0; row < ADO_TempOperation.recordCount() && !unsaved; ++row)
        unsaved = ADO_TempOperation.valueAt(row, QStringLiteral("RecNo")).toInt() == 0;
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
    const QList<int> accounts = fPickStationAccounts(1);
    if (accounts.isEmpty()) return;
    try {
        pAddAccounts(accounts);
        // The new lines belong to the chosen post, with its people, on the chosen branch.
        pExecSQL(
            QStringLiteral(
                "UPDATE Tbl_Cos_TempOperation t SET RNArm = nullif(?, 0), NameArm = nullif(?, ''), RNObject "
                "= ?, "
                "RNProduct = ?, NameObject = (SELECT "
                "u.Name FROM Tbl_Fee_Organization u WHERE u.Company = t.Company AND u.Parent = ?), "
                "TypeName = (SELECT p.Name FROM Tbl_Fee_Organization p WHERE p.Company = t.Company AND "
                "p.Parent = ?), PeopleCount = coalesce((SELECT nullif(p.SumPost, 0) FROM "
                "Tbl_Fee_Organization p WHERE p.Company = t.Company AND p.Parent = ?), 1) WHERE "
                "t.Company = ? AND t.UserID = ? AND t.WindowTag = ? AND t.RecNo = 0 AND t.RNObject IS NULL"),
            {ComboBox_Arm->currentData().toInt(), ComboBox_Arm->currentText(), vUnit, vPost, vUnit, vPost,
             vPost, Session.CompanyCode, Session.UserCode, Window});
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}
