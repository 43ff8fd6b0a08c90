#include "tax/Unit_Fee_TaxFileRecords.h"
#include "tax/Unit_Fee_TaxReviewTables.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "tax/Unit_Fee_TaxCommon.h"

#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringEncoder>

#include <memory>

namespace {
Exact fZero()
{
    return Exact(Money());
}

QString fPlainDate(const QString &date)
{
    return QString(date).remove(u'/').trimmed();
}

QString fCut(const QString &text, int width)
{
    return text.trimmed().left(width);
}

QString fInfo(const QJsonObject &info, const char *key)
{
    const QJsonValue value = info.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}
} // namespace

TaxItemKinds fTaxItemKinds()
{
    TaxItemKinds kinds;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT BehoofCode, coalesce(BehoofTypeIndex, 0), coalesce(INTypeIndex, 0)"
                                  " FROM Tbl_Fee_BehoofMaster WHERE Company = ?"),
                   {Session.CompanyCode});
    while (q.next())
        kinds.insert(QStringLiteral("@P") + q.value(0).toString(), {q.value(1).toInt(), q.value(2).toInt()});
    return kinds;
}

QString fTaxItemRefusal(const QString &operand, const TaxItemKind &kind)
{
    if (kind.inType == 4)
        return QStringLiteral("عامل %1 ساعتی است و در فرمول ریالی فایل مالیات قابل استفاده نمی باشد")
            .arg(operand);
    if (kind.behoofType > 2 || (kind.behoofType == 2 && !QList<int>{-1, 0, 1, 2, 3, 6}.contains(kind.inType)))
        return QStringLiteral("عامل %1 مقدار ریالی ندارد و در فرمول فایل مالیات قابل استفاده نمی باشد")
            .arg(operand);
    return {};
}

formula::TokenReading fTaxLineReading()
{
    return {false, false, true, false, formula::TokenReading::Adjacent::LastOperator};
}

TaxSummary fTaxSummary(int year, int month, int codeArm)
{
    TaxSummary s;
    s.year = year;
    s.month = month;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT a.FileNO, r.FThisMonth, r.LOldMonth, r.DateNews, r.SerialMoney, r.DateMoney, r.ArmName,"
            " r.Account, r.PayPrice, coalesce(r.PayType, 1), coalesce(r.IndexBank, 0), r.AThisMonth, "
            "r.BThisMonth,"
            " r.CThisMonth, r.DThisMonth, r.EThisMonth, r.GOldMonth, r.HOldMonth, r.IOldMonth, r.JOldMonth,"
            " r.KOldMonth, r.TotalPersonel, r.ExternalPersonel"
            " FROM Tbl_Fee_DefineArmTax a LEFT JOIN Tbl_Fee_ShortReportTaxFee r ON r.Company = a.Company"
            "  AND r.CodeArm = a.CodeArm AND r.Year = ? AND r.Month = ?"
            " WHERE a.Company = ? AND a.CodeArm = ?"),
        {year, month, Session.CompanyCode, codeArm});
    if (!q.next()) return s;
    s.fileNo = q.value(0).toString();
    s.fThisMonth = q.value(1).toString();
    s.lOldMonth = q.value(2).toString();
    s.dateNews = q.value(3).toString();
    s.serialMoney = q.value(4).toString();
    s.dateMoney = q.value(5).toString();
    s.armName = q.value(6).toString();
    s.account = q.value(7).toString();
    s.payPrice = q.value(8).toString();
    s.payType = q.value(9).toInt();
    s.indexBank = q.value(10).toInt();
    QString *more[] = {&s.aThisMonth, &s.bThisMonth, &s.cThisMonth,    &s.dThisMonth,
                       &s.eThisMonth, &s.gOldMonth,  &s.hOldMonth,     &s.iOldMonth,
                       &s.jOldMonth,  &s.kOldMonth,  &s.totalPersonel, &s.externalPersonel};
    for (int i = 0; i < 12; ++i)
        *more[i] = q.value(11 + i).toString();
    return s;
}

QList<TaxEmployeeRow> fTaxEmployeeRows(int year, int month, int codeArm)
{
    QList<TaxEmployeeRow> rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PersonelCode, Items::text, BonusPrice, YearsPrice, VacationPrice,"
                                  " Info::text FROM dbo.Fun_Fee_TaxFileRows(?, ?, ?, ?)"),
                   {Session.CompanyCode, year, month, codeArm});
    while (q.next()) {
        TaxEmployeeRow row;
        row.person = q.value(0).toString();
        const QJsonObject items = QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object();
        for (auto it = items.begin(); it != items.end(); ++it)
            row.items.insert(it.key().toUpper(),
                             fExactText(it.value().isDouble() ? QString::number(it.value().toDouble(), 'f', 4)
                                                              : it.value().toString()));
        row.bonusPrice = fExactText(q.value(2).toString());
        row.yearsPrice = fExactText(q.value(3).toString());
        row.vacationPrice = fExactText(q.value(4).toString());
        row.info = QJsonDocument::fromJson(q.value(5).toString().toUtf8()).object();
        rows << row;
    }
    return rows;
}

QHash<int, QStringList> fTaxLines(int year, int month)
{
    QHash<int, QStringList> lines;
    const QString last = QStringLiteral("%1/%2/31").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DISTINCT ON (IndexTax) IndexTax, coalesce(FormulList, '')"
                                            " FROM Tbl_Fee_FormulaTax WHERE Company = ? AND FromDate <= ?"
                                            " ORDER BY IndexTax, FromDate DESC"),
                             {Session.CompanyCode, last});
    while (q.next())
        lines.insert(q.value(0).toInt(), formula::tokenLines(q.value(1).toString()));
    return lines;
}

QString fTaxNumber(const Exact &value)
{
    return value.toShortText(4);
}

QList<Exact> fTaxAmounts(const TaxEmployeeRow &row, const QHash<int, QStringList> &lines,
                         const TaxItemKinds &kinds, QString *error)
{
    formula::ValueTable values;
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        values.values.insert(it.key(), fZero());
    for (auto it = row.items.begin(); it != row.items.end(); ++it) {
        const QString name = it.key();
        // A percentage typed in the work record is a share of 100.
        const TaxItemKind kind = kinds.value(QLatin1Char('@') + name);
        values.values.insert(QLatin1Char('@') + name, kind.behoofType == 2 && kind.inType == 1
                                                          ? it.value() / Exact(*Money::fromText(u"100"))
                                                          : it.value());
    }
    QList<Exact> amounts(35, fZero());
    for (int line = 1; line <= 34; ++line) {
        const QStringList tokens = lines.value(line);
        if (tokens.isEmpty()) continue;
        for (const QString &token : tokens) {
            const QString name = token.trimmed();
            if (!name.startsWith(QLatin1String("@P"))) continue;
            const QString refusal = kinds.contains(name) ? fTaxItemRefusal(name, kinds.value(name))
                                                         : QStringLiteral("عامل %1 تعریف نشده است").arg(name);
            if (!refusal.isEmpty()) {
                *error = QStringLiteral("سطر %1 فایل مالیات: %2").arg(line).arg(refusal);
                return {};
            }
        }
        formula::Error fault;
        const auto parsed = formula::Formula::parseTokens(tokens, fTaxLineReading(), &fault);
        const auto value = parsed ? parsed->evaluate(values, &fault) : std::nullopt;
        if (!value) {
            *error = QStringLiteral("سطر %1 فایل مالیات قابل محاسبه نیست: %2").arg(line).arg(fault.message);
            return {};
        }
        amounts[line] = Exact(fRoundHalfEven(*value));
    }
    // The bonus, years and leave paid at the end of activity stand where their line gives nothing.
    if (!(amounts[17] > fZero())) amounts[17] = row.bonusPrice;
    if (!(amounts[21] > fZero())) amounts[21] = row.yearsPrice;
    if (!(amounts[22] > fZero())) amounts[22] = row.vacationPrice;
    // Net paid: lines 1, 2, 7 to 18, 20 to 26, less 27 and 28.
    Exact net = amounts[1] + amounts[2];
    for (int line = 7; line <= 26; ++line)
        if (line != 19) net = net + amounts[line];
    amounts[29] = net - amounts[27] - amounts[28];
    return amounts;
}

TaxFiles fTaxFiles(const TaxSummary &s, const QList<TaxEmployeeRow> &rows,
                   const QHash<int, QStringList> &lines, const TaxItemKinds &kinds)
{
    TaxFiles files;
    const QString month = QStringLiteral("%1").arg(s.month, 2, 10, QLatin1Char('0'));
    const auto number = [](const QString &text) { return fTaxNumber(fExactText(text)); };
    const QString payKind =
        s.payType >= 1 && s.payType <= 6 ? QString::number(s.payType) : QStringLiteral("0");
    const QString bank = s.indexBank > 0 ? QString::number(s.indexBank - 1) : QString();
    files.wk << QStringList{QString::number(s.year),
                            month,
                            number(s.fThisMonth),
                            number(s.lOldMonth),
                            fPlainDate(s.dateNews),
                            payKind,
                            fCut(s.serialMoney, 50),
                            fPlainDate(s.dateMoney),
                            bank,
                            fCut(s.armName, 50),
                            fCut(s.account, 20),
                            number(s.payPrice),
                            fPlainDate(s.dateMoney),
                            number(s.payPrice)}
                    .join(u',');
    for (const TaxEmployeeRow &row : rows) {
        const QJsonObject &info = row.info;
        const QList<Exact> amounts = fTaxAmounts(row, lines, kinds, &files.error);
        if (!files.error.isEmpty()) return files;
        QStringList wh{fInfo(info, "NationalCode"), QStringLiteral("1"),  fInfo(info, "StatusA"),
                       QStringLiteral("1"),         QStringLiteral("84"), QStringLiteral("1")};
        for (int line = 1; line <= 29; ++line)
            wh << fTaxNumber(amounts[line]);
        for (int line = 31; line <= 34; ++line)
            wh << fTaxNumber(amounts[line]);
        const QString exemption = fInfo(info, "IndexExemption");
        if (exemption.isEmpty())
            files.warnings << QStringLiteral("وضعیت کارمند ") + fInfo(info, "NamePersonel") +
                                  QLatin1Char(' ') + fInfo(info, "FamilyPersonel") +
                                  QStringLiteral("  وارد نشده است ");
        const int inKind = fInfo(info, "TypeInsurance").toInt();
        const QString insuranceNumber = fInfo(info, "InsuranceNumber").trimmed();
        const QString certificate = fInfo(info, "Certificate");
        const QString national = fInfo(info, "NationalCode");
        bool postal = false;
        const qlonglong postalCode = fInfo(info, "PostalCode").trimmed().toLongLong(&postal);
        const QStringList wp{
            fInfo(info, "Iranian") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"),
            national,
            fCut(fInfo(info, "NamePersonel"), 15),
            fCut(fInfo(info, "FamilyPersonel"), 50),
            fCut(fInfo(info, "FatherName"), 20),
            fPlainDate(fInfo(info, "BirthDate")),
            certificate == national ? QStringLiteral("0") : certificate,
            fCut(fInfo(info, "BirthPlaceName"), 20),
            fInfo(info, "IndexGaduate").isEmpty() ? QStringLiteral("0") : fInfo(info, "IndexGaduate"),
            QString::number(inKind),
            inKind == 2 ? insuranceNumber.rightJustified(10, u'0') : QString(),
            fCut(TaxReview::fInsuranceKindName(inKind), 15),
            exemption,
            fCut(fInfo(info, "Countery"), 20),
            fCut(fInfo(info, "Countery"), 20),
            postal ? QString::number(postalCode) : QStringLiteral("0"),
            fCut(fInfo(info, "Address"), 20),
            fInfo(info, "IndexCategory"),
            fCut(fInfo(info, "Organization"), 30),
            fInfo(info, "TypeEmployee"),
            fPlainDate(fInfo(info, "DateSatrt")),
            fPlainDate(fInfo(info, "DateEnd"))};
        for (const QString &field : wh + wp)
            if (field.contains(u',') || field.contains(u'\n') || field.contains(u'\r')) {
                files.error = QStringLiteral("اطلاعات کارمند %1 %2 شامل ویرگول است: %3")
                                  .arg(fInfo(info, "NamePersonel"), fInfo(info, "FamilyPersonel"), field);
                return files;
            }
        files.wh << wh.join(u',');
        files.wp << wp.join(u',') + QLatin1Char(',');
        const auto tax = [&amounts](int line) { return fTaxNumber(amounts[line]); };
        const int statusA = fInfo(info, "StatusA").toInt();
        const QString exemptionName = TaxReview::fExemptionName(exemption.toInt());
        QStringList whRecord{national,
                             fInfo(info, "CountMonth"),
                             exemptionName,
                             exemption,
                             fPlainDate(fInfo(info, "DateSatrt")),
                             fInfo(info, "StatusA"),
                             TaxReview::fServicePlaceName(statusA),
                             QStringLiteral("ریالی"),
                             QStringLiteral("ریالی ایران"),
                             QStringLiteral("1")};
        for (int line : {17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 30, 1, 2, 3, 29})
            whRecord << tax(line);
        whRecord << fInfo(info, "CountMonth") << fInfo(info, "NamePersonel") << fInfo(info, "FamilyPersonel");
        for (int line = 4; line <= 9; ++line)
            whRecord << tax(line);
        whRecord << fPlainDate(fInfo(info, "DateEnd"));
        for (int line : {10, 11, 12, 13, 14, 15, 16, 26, 31, 32, 33, 34})
            whRecord << tax(line);
        files.whRecords << whRecord;
        const int typeEmployee = fInfo(info, "TypeEmployee").toInt();
        files.wpRecords << QStringList{wp[0],
                                       national,
                                       fInfo(info, "NamePersonel"),
                                       fInfo(info, "FamilyPersonel"),
                                       fInfo(info, "Countery"),
                                       wp[8],
                                       fInfo(info, "Organization"),
                                       QString::number(inKind),
                                       TaxReview::fInsuranceKindName(inKind),
                                       wp[10],
                                       wp[15],
                                       fPlainDate(fInfo(info, "DateSatrt")),
                                       fInfo(info, "TypeEmployee"),
                                       fInfo(info, "Location"),
                                       fInfo(info, "StatusA"),
                                       fInfo(info, "IndexEmployee"),
                                       exemption,
                                       fInfo(info, "Gaduate"),
                                       TaxReview::fContractKindName(typeEmployee),
                                       TaxReview::fServicePlaceName(statusA),
                                       exemptionName,
                                       fInfo(info, "EmployeeName"),
                                       wp[0] == u"1" ? QStringLiteral("ايراني")
                                                     : QStringLiteral("غير ايراني"),
                                       fInfo(info, "FatherName"),
                                       fPlainDate(fInfo(info, "BirthDate")),
                                       wp[6],
                                       fInfo(info, "BirthPlaceName"),
                                       QString(),
                                       fInfo(info, "Address"),
                                       fInfo(info, "IndexCategory"),
                                       fPlainDate(fInfo(info, "DateEnd"))};
        QJsonObject listed{{QStringLiteral("NationalCode"), national},
                           {QStringLiteral("NamePersonel"), fInfo(info, "NamePersonel")},
                           {QStringLiteral("FamilyPersonel"), fInfo(info, "FamilyPersonel")},
                           {QStringLiteral("CountMonth"), fInfo(info, "CountMonth")},
                           {QStringLiteral("StatusA"), fInfo(info, "StatusA")},
                           {QStringLiteral("DateSatrt"), fPlainDate(fInfo(info, "DateSatrt"))},
                           {QStringLiteral("DateEnd"), fPlainDate(fInfo(info, "DateEnd"))}};
        for (int line = 1; line <= 34; ++line)
            listed.insert(QStringLiteral("Tax%1").arg(line), fTaxNumber(amounts[line]));
        files.list << listed;
    }
    return files;
}

QString fTaxFileTail(int year, int month)
{
    return QStringLiteral("%1%2.TXT").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString fWriteTaxFiles(const QString &folder, int year, int month, const TaxFiles &files)
{
    const QString tail = fTaxFileTail(year, month);
    std::vector<std::unique_ptr<QSaveFile>> outputs;
    for (const auto &[prefix, lines] :
         {std::pair{"WK", &files.wk}, std::pair{"WH", &files.wh}, std::pair{"WP", &files.wp}}) {
        auto file = std::make_unique<QSaveFile>(QDir(folder).filePath(QLatin1String(prefix) + tail));
        if (!file->open(QIODevice::WriteOnly))
            return QStringLiteral("فایل %1 قابل ایجاد نیست: %2").arg(file->fileName(), file->errorString());
        QStringEncoder utf16(QStringConverter::Utf16LE);
        QByteArray bytes("\xFF\xFE", 2);
        for (const QString &line : *lines)
            bytes.append(utf16(line + QStringLiteral("\r\n")));
        file->write(bytes);
        outputs.push_back(std::move(file));
    }
    // Each file replaces the one before only once it is whole.
    for (auto &file : outputs)
        if (!file->commit()) return QStringLiteral("فایل %1 قابل ذخیره نیست").arg(file->fileName());
    return {};
}
