#include "master/Unit_Sal_BaseDataExchange.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/Unit_Sql.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
const QChar QuoteMark = u'"';

using F = TransferField;

// The name of a detail account column of the listed table, for the lists.
QString fFormalName(const char *table, const char *column, const char *as)
{
    return QStringLiteral(", (SELECT l.NameFormal FROM dbo.View_Acc_ListFormal l WHERE l.Company = %1.Company"
                          " AND l.RecNo = %1.%2) AS %3")
        .arg(QLatin1String(table), QLatin1String(column), QLatin1String(as));
}

ExchangeKind fKind(const char *name, const char *table, const char *fileName, const QString &noun,
                   const char *codeField, const QString &sendTitle, const QString &receiveTitle)
{
    ExchangeKind k;
    k.module = QStringLiteral("Sal");
    k.name = QLatin1String(name);
    k.table = QStringLiteral("Sal.") + QLatin1String(table);
    k.fileName = QLatin1String(fileName);
    k.noun = noun;
    k.codeField = QLatin1String(codeField);
    k.sendCaption = k.sendDialogTitle = sendTitle;
    k.receiveCaption = k.receiveDialogTitle = receiveTitle;
    k.receive = fReceiveSalBaseData;
    return k;
}

const QPair<QString, QString> CodeColumn(const char *field)
{
    return {QLatin1String(field), QStringLiteral("کد")};
}
const QPair<QString, QString> NameColumn(const char *field)
{
    return {QLatin1String(field), QStringLiteral("عنوان")};
}

QList<ExchangeKind> fBuildKinds()
{
    QList<ExchangeKind> kinds;
    ExchangeKind k;

    k = fKind("DefineSaleCenter", "Tbl_DefineSaleCenter", "SaleCenter.ts", QStringLiteral("مرکز فروش"),
              "SaleCenterCode", QStringLiteral("ارسال اطلاعات مراکزفروش"),
              QStringLiteral("دریافت اطلاعات مراکز فروش"));
    k.fields = {F::integer("RecNo"), F::string("SaleCenterCode", 30), F::integer("RefFormal"),
                F::smallInt("ServerCodeOwner"), F::smallInt("IsActive")};
    k.computedColumns = fFormalName("Tbl_DefineSaleCenter", "RefFormal", "NameFormal");
    k.columns = {CodeColumn("SaleCenterCode"), NameColumn("NameFormal")};
    kinds << k;

    k = fKind("DefineDeliverySite", "Tbl_DefineDeliverySite", "DeliverySite.ts", QStringLiteral("مکان تحویل"),
              "SiteCode", QStringLiteral("ارسال اطلاعات مکان های تحویل"),
              QStringLiteral("دریافت اطلاعات مکان های تحویل"));
    // The receiving window's caption keeps the sites window's own wording, with its doubled blank.
    k.receiveCaption = QStringLiteral("دریافت اطلاعات  مکان های تحویل");
    k.fields = {F::integer("RecNo"), F::string("SiteCode", 30), F::string("SiteName", 100),
                F::string("SiteNameEN", 100), F::smallInt("IsActive")};
    k.columns = {CodeColumn("SiteCode"), NameColumn("SiteName")};
    kinds << k;

    k = fKind("DefineSaleMethod", "Tbl_DefineSaleMethod", "SaleMethod.ts", QStringLiteral("نحوه فروش"),
              "MethodCode", QStringLiteral("ارسال اطلاعات نحوه فروش"),
              QStringLiteral("دریافت اطلاعات نحوه فروش"));
    k.fields = {F::integer("RecNo"), F::string("MethodCode", 30), F::string("MethodName", 100),
                F::string("MethodNameEN", 100), F::smallInt("IsActive")};
    k.columns = {CodeColumn("MethodCode"), NameColumn("MethodName")};
    kinds << k;

    k = fKind("DefineSeller", "Tbl_DefineSeller", "Seller.ts", QStringLiteral("بازاریاب"), "SellerCode",
              QStringLiteral("ارسال اطلاعات معرفی بازاریاب"),
              QStringLiteral("دریافت اطلاعات معرفی بازاریاب"));
    k.receiveCaption = QStringLiteral("دریافت اطلاعات  معرفی بازاریاب");
    k.fields = {F::integer("RecNo"),         F::string("SellerCode", 20),   F::integer("RNPersona"),
                F::integer("RNCompany"),     F::string("NationalCode", 20), F::string("EconomicCode", 20),
                F::smallInt("LockNational"), F::smallInt("LockEconomic"),   F::integer("IndexKind"),
                F::smallInt("IsActive")};
    k.computedColumns = QStringLiteral(
        ", (SELECT l.NameFormal FROM dbo.View_Acc_ListFormal l WHERE l.Company = Tbl_DefineSeller.Company"
        " AND l.RecNo = coalesce(Tbl_DefineSeller.RNPersona, Tbl_DefineSeller.RNCompany)) AS NameFormal");
    k.columns = {CodeColumn("SellerCode"), NameColumn("NameFormal")};
    kinds << k;

    k = fKind("DefineCustomer", "Tbl_DefineCustomer", "DefineCustomer.ts", QStringLiteral("مشتری"),
              "CustomerCode", QStringLiteral("ارسال اطلاعات مشتریان"),
              QStringLiteral("دریافت اطلاعات مشتریان"));
    k.fields = {F::integer("RecNo"),           F::string("CustomerCode", 30),  F::integer("RefFormal"),
                F::string("NationalCode", 20), F::string("EconomicCode", 20),  F::smallInt("LockNational"),
                F::smallInt("LockEconomic"),   F::string("DateSayNIDEID", 10), F::smallInt("IndexCredit"),
                F::smallInt("IndexKind"),      F::smallInt("IndexClass"),      F::smallInt("IndexState"),
                F::smallInt("IndexOwner"),     F::smallInt("IsActive")};
    k.computedColumns = fFormalName("Tbl_DefineCustomer", "RefFormal", "NameFormal");
    k.columns = {CodeColumn("CustomerCode"), NameColumn("NameFormal")};
    kinds << k;

    // The customers' addresses and contact rows, after the customers.
    k = fKind("InfoCustomer", "Tbl_InfoCustomer", "DefineCustomerDetail.ts", QStringLiteral("نشانی مشتری"),
              "RecNo", QStringLiteral("ارسال اطلاعات نشانی مشتریان"),
              QStringLiteral("دریافت اطلاعات نشانی مشتریان"));
    k.fields = {F::integer("RecNo"),         F::integer("RefCustomer"),   F::string("MailBox", 40),
                F::string("PostalCode", 40), F::string("Email", 100),     F::string("Code", 15),
                F::string("Tel", 50),        F::string("Fax", 50),        F::string("Mobile", 50),
                F::string("Address", 500),   F::smallInt("Original"),     F::smallInt("Transport"),
                F::string("BranchCode", 40), F::string("BranchName", 40), F::string("Tableau", 500)};
    k.computedColumns = QStringLiteral(
        ", (SELECT c.CustomerCode FROM Sal.Tbl_DefineCustomer c WHERE c.Company = Tbl_InfoCustomer.Company"
        " AND c.RecNo = Tbl_InfoCustomer.RefCustomer) AS CustomerCode");
    k.columns = {CodeColumn("CustomerCode"), NameColumn("Address")};
    kinds << k;

    k = fKind("DefineGroupService", "Tbl_GroupService", "GroupService.ts", QStringLiteral("گروه خدمات"),
              "GroupCode", QStringLiteral("ارسال اطلاعات گروه خدمات"),
              QStringLiteral("دریافت اطلاعات گروه خدمات"));
    k.fields = {F::integer("RecNo"),         F::integer("RNChild"),         F::string("GroupCode", 40),
                F::string("GroupName", 100), F::string("GroupNameEN", 100), F::integer("KindService")};
    k.columns = {CodeColumn("GroupCode"), NameColumn("GroupName")};
    kinds << k;

    k = fKind("DefineService", "Tbl_DefineService", "Service.ts", QStringLiteral("خدمت"), "ServiceCode",
              QStringLiteral("ارسال اطلاعات تعریف خدمات"), QStringLiteral("دریافت اطلاعات تعریف خدمات"));
    k.fields = {F::integer("RecNo"),           F::string("ServiceCode", 40),
                F::string("ServiceName", 150), F::string("ServiceNameEN", 100),
                F::integer("KindService"),     F::integer("RNScruple"),
                F::smallInt("Active")};
    k.columns = {CodeColumn("ServiceCode"), NameColumn("ServiceName")};
    kinds << k;

    // The links of services to their groups, after both.
    k = fKind("GroupServiceDetail", "Tbl_GroupServiceDetail", "ServiceDetail.ts",
              QStringLiteral("ارتباط خدمت"), "RecNo", QStringLiteral("ارسال اطلاعات گروه بندی خدمات"),
              QStringLiteral("دریافت اطلاعات گروه بندی خدمات"));
    k.fields = {F::integer("RecNo"), F::integer("RefService"), F::integer("RefGroup")};
    k.computedColumns = QStringLiteral(
        ", (SELECT s.ServiceCode FROM Sal.Tbl_DefineService s WHERE s.Company = "
        "Tbl_GroupServiceDetail.Company"
        " AND s.RecNo = Tbl_GroupServiceDetail.RefService) AS ServiceCode,"
        " (SELECT g.GroupName FROM Sal.Tbl_GroupService g WHERE g.Company = Tbl_GroupServiceDetail.Company"
        " AND g.RecNo = Tbl_GroupServiceDetail.RefGroup) AS GroupName");
    k.columns = {CodeColumn("ServiceCode"), NameColumn("GroupName")};
    kinds << k;

    k = fKind("DefineGroupBelong", "Tbl_DefineGroupBelong", "DefineGroupBelong.ts",
              QStringLiteral("گروه عامل"), "GroupCode", QStringLiteral("ارسال اطلاعات گروه عوامل"),
              QStringLiteral("دریافت اطلاعات گروه عوامل"));
    k.fields = {F::integer("RecNo"),
                F::string("GroupCode", 10),
                F::string("GroupName", 50),
                F::string("GroupNameEN", 50),
                F::integer("IndexOperationType"),
                F::integer("IndexEffectType"),
                F::integer("IndexDistrictSale")};
    k.columns = {CodeColumn("GroupCode"), NameColumn("GroupName")};
    kinds << k;

    k = fKind("DefineBelong", "Tbl_DefineBelong", "DefineBelong.ts", QStringLiteral("عامل"), "BelongCode",
              QStringLiteral("ارسال اطلاعات عوامل"), QStringLiteral("دریافت اطلاعات تعریف عوامل"));
    k.sendCaption = QStringLiteral("ارسال اطلاعات عوامل فروش");
    k.fields = {F::integer("RecNo"),
                F::integer("RefGroup"),
                F::string("BelongCode", 20),
                F::string("BelongName", 100),
                F::string("BelongNameEN", 100),
                F::integer("CalOrdering"),
                F::integer("PrintOrdering"),
                F::integer("IndexFormal"),
                F::integer("IndexBelongType"),
                F::integer("IndexCalType"),
                F::integer("IndexDocumentUse"),
                F::integer("IndexCost"),
                F::integer("IndexAmountType"),
                F::integer("IndexRelation"),
                F::integer("IndexValue"),
                F::integer("IndexSpecial"),
                F::integer("AccountingEffectIndex"),
                F::smallInt("IsActive"),
                F::smallInt("AccountingShow"),
                F::smallInt("SaleShow"),
                F::smallInt("Factor"),
                F::smallInt("SeparatePrintcolumn")};
    k.columns = {CodeColumn("BelongCode"), NameColumn("BelongName")};
    kinds << k;

    return kinds;
}

// The row's line in the results: its code in double quotation marks between the case's words.
QString fResultLine(const QString &code, int outcome)
{
    const QString quoted = QuoteMark + code + QuoteMark;
    if (outcome == 1)
        return QStringLiteral("  اطلاعات با کد ") + quoted + QStringLiteral(" با موفقیت اضافه شد. ");
    if (outcome == 2)
        return QStringLiteral("  اطلاعات با کد ") + quoted + QStringLiteral(" با موفقیت به روز شد. ");
    return QStringLiteral("امکان ذخیره اطلاعات با کد   ") + quoted + QStringLiteral("  وجود ندارد.");
}
} // namespace

const QList<ExchangeKind> &fSalExchangeKinds()
{
    static const QList<ExchangeKind> kinds = fBuildKinds();
    return kinds;
}

const ExchangeKind *fSalExchangeKind(const QString &name)
{
    for (const ExchangeKind &kind : fSalExchangeKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

ExchangeReceipt fReceiveSalBaseData(const ExchangeKind &kind, const QString &path)
{
    ExchangeReceipt receipt;
    TransferTable file;
    file.marker = kind.table;
    file.fields = kind.fields;
    if (const QString error = fReadTransferFile(path, file); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    QJsonArray rows;
    QHash<int, QString> codes;
    for (const QVariantList &row : file.rows) {
        QJsonObject object;
        for (int i = 0; i < file.fields.size(); ++i)
            object.insert(file.fields.at(i).name, QJsonValue::fromVariant(row.value(i)));
        rows << object;
        codes.insert(file.value(row, QStringLiteral("RecNo")).toInt(), file.text(row, kind.codeField));
    }
    try {
        // The server checks the sender, the right and every row; each row stands or falls on its own.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT SenderKey, Outcome, Reason FROM Sal.SP_ReceiveBaseData(?, ?, ?, ?::jsonb)"),
            {kind.name, file.senderDatabase, file.senderCompany,
             QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
        while (q.next()) {
            const int outcome = q.value(1).toInt();
            const ExchangeLine line{outcome != 0, fResultLine(codes.value(q.value(0).toInt()), outcome),
                                    q.value(2).toString()};
            receipt.lines << line;
            ++(line.ok ? receipt.success : receipt.failure);
        }
    } catch (const SqlError &e) {
        receipt.error = e.text;
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
    }
    return receipt;
}

void pRegisterSalBaseDataExchangeForms()
{
    pRegisterExchangeForms(fSalExchangeKinds());
}
