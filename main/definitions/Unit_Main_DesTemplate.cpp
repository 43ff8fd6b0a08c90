#include "definitions/Unit_Main_DesTemplate.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString TextKey = QStringLiteral("text");
const QString FieldKey = QStringLiteral("field");

struct FieldOffer
{
    DesField field;
    QList<int> operations; // empty: every operation
};

const QList<FieldOffer> &assetFields()
{
    static const QList<int> receipts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    static const QList<FieldOffer> fields{
        {{QStringLiteral("NameDocument"), QStringLiteral("@نوع سند")}, {}},
        {{QStringLiteral("NoPlaque"), QStringLiteral("@پلاک دارایی")}, {}},
        {{QStringLiteral("NoSecPlaque"), QStringLiteral("@پلاک فرعی")}, {}},
        {{QStringLiteral("NameAsset"), QStringLiteral("@عنوان دارایی")}, {}},
        {{QStringLiteral("SpeciesName"), QStringLiteral("@گروه دارایی")}, {}},
        {{QStringLiteral("NameStyle"), QStringLiteral("@روش محاسبه استهلاک")}, {}},
        {{QStringLiteral("Year"), QStringLiteral("@سال")}, {12}},
        {{QStringLiteral("NameMonth"), QStringLiteral("@ماه")}, {12}},
        {{QStringLiteral("DocumentDate"), QStringLiteral("@تاریخ رسید")}, receipts},
        {{QStringLiteral("DocumentNo"), QStringLiteral("@شماره رسید")}, receipts},
        {{QStringLiteral("NameFormal"), QStringLiteral("@طرف مقابل")}, {1, 2, 3, 4, 7, 8, 9, 10, 11}},
    };
    return fields;
}

QJsonArray fAppended(QJsonArray tokens, const QString &key, const QString &value)
{
    tokens.append(QJsonObject{{key, value}});
    return tokens;
}
} // namespace

QStringList fDesOperations(int refSystem)
{
    if (refSystem != 7) return {};
    return {QStringLiteral("خرید"),
            QStringLiteral("دریافت از انبار دارایی ثابت"),
            QStringLiteral("دریافت از انبار محصول"),
            QStringLiteral("دریافت از شرکتهای گروه"),
            QStringLiteral("نقل و انتقال داخلی"),
            QStringLiteral("تعدیل نرخ و روش دارایی"),
            QStringLiteral("افزایش و کاهش قیمت دارایی"),
            QStringLiteral("فروش"),
            QStringLiteral("حذف"),
            QStringLiteral("انتقال به شرکتهای گروه"),
            QStringLiteral("اهدا"),
            QStringLiteral("استهلاک ماهانه")};
}

QList<DesField> fDesFields(int refSystem, int indexItems)
{
    QList<DesField> fields;
    if (refSystem != 7) return fields;
    for (const FieldOffer &offer : assetFields())
        if (offer.operations.isEmpty() || offer.operations.contains(indexItems)) fields << offer.field;
    return fields;
}

QJsonArray fDesAddText(QJsonArray tokens, const QString &text)
{
    return fAppended(std::move(tokens), TextKey, text);
}

QJsonArray fDesAddField(QJsonArray tokens, const QString &field)
{
    return fAppended(std::move(tokens), FieldKey, field);
}

QJsonArray fDesRemoveLast(QJsonArray tokens)
{
    if (!tokens.isEmpty()) tokens.removeLast();
    return tokens;
}

QString fDesDisplay(const QJsonArray &tokens, int refSystem)
{
    QList<DesField> fields;
    if (refSystem == 7)
        for (const FieldOffer &offer : assetFields())
            fields << offer.field;
    return fDesDisplay(tokens, fields);
}

QString fDesDisplay(const QJsonArray &tokens, const QList<DesField> &fields)
{
    QStringList items;
    for (const QJsonValue &token : tokens) {
        const QJsonObject item = token.toObject();
        if (item.contains(TextKey)) {
            items << item.value(TextKey).toString();
            continue;
        }
        const QString field = item.value(FieldKey).toString();
        QString caption = QLatin1Char('@') + field;
        for (const DesField &offer : fields)
            if (offer.field.compare(field, Qt::CaseInsensitive) == 0) caption = offer.caption;
        items << caption;
    }
    return items.join(QLatin1Char('+'));
}

QString fDesToText(const QJsonArray &tokens)
{
    return QString::fromUtf8(QJsonDocument(tokens).toJson(QJsonDocument::Compact));
}

QJsonArray fDesFromText(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString fNoDesTemplateText()
{
    return QStringLiteral("شرح معرفی نشده است");
}

QString fDesRender(const QJsonArray &tokens, const std::function<QVariant(const QString &field)> &valueOf)
{
    if (tokens.isEmpty()) return fNoDesTemplateText();
    QStringList items;
    for (const QJsonValue &token : tokens) {
        const QJsonObject item = token.toObject();
        items << (item.contains(TextKey) ? item.value(TextKey).toString()
                                         : valueOf(item.value(FieldKey).toString()).toString());
    }
    return items.join(QLatin1Char(' '));
}
