#pragma once

// Voucher-line description templates: a list of items, each a fixed text ({"text": ...}) or a field of the
// posted row ({"field": ...}), stored as a jsonb array in Tbl_Main_DesAccounting. Nothing in a template is
// ever run as SQL; fDesRender and the server's Main.Fun_DesRender give the same text for the same row.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct DesField
{
    QString field;   // column of the posting query
    QString caption; // what the template's display form shows, with its leading "@"
};

// The operations of a system, in the order of their numbers (IndexItems from 1); empty for a system
// without templates of this editor.
QStringList fDesOperations(int refSystem);
// The fields an operation offers, in the editor's order.
QList<DesField> fDesFields(int refSystem, int indexItems);

QJsonArray fDesAddText(QJsonArray tokens, const QString &text);
QJsonArray fDesAddField(QJsonArray tokens, const QString &field);
// The template without its last item, whatever that item holds.
QJsonArray fDesRemoveLast(QJsonArray tokens);

// What the user reads: fixed texts as typed, fields by their captions, "+" between items.
QString fDesDisplay(const QJsonArray &tokens, int refSystem);
// The same with the captions of the fields given (a field without one shows as "@" and its name).
QString fDesDisplay(const QJsonArray &tokens, const QList<DesField> &fields);

// A template as stored and back; a text that is not a list of items reads as an empty template.
QString fDesToText(const QJsonArray &tokens);
QJsonArray fDesFromText(const QString &text);

// What a posted line reads when its operation has no template (the server's Main.Fun_DesRender agrees).
QString fNoDesTemplateText();
// The description of one posted row: items with one space between them, a field's value from valueOf (a
// null value as nothing); an empty template gives fNoDesTemplateText().
QString fDesRender(const QJsonArray &tokens, const std::function<QVariant(const QString &field)> &valueOf);
