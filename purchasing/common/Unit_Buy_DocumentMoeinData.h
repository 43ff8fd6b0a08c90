#pragma once

// The data layer of the purchase documents' accounts window (TForm_Buy_DocumentMoein): what each kind of
// document gives it, the names of a row's account, counterpart, cost centre and project, and an account found
// by its code.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// What a kind of document gives the window: the right of its account assignment, the automatic assignment
// of documents (one row per document: RecNo, Assigned, Refusal), the save of the typed accounts (rows of
// DRecNo, RNMoein 0 for none, AccDes; the document's version as the window read it), its rows as the user
// reads them (values: company, document) under the names DRecNo, CodeObject, NameObject, Rate, Tot,
// CodeFormal, RNMoein, CodeMoein, CodeCostCenter, CodeProject, Des, and the document's version family.
struct BuyMoeinCalls
{
    int right = 0;
    std::function<QList<QVariantMap>(const QList<int> &recNos)> assign;
    std::function<void(int recNo, const QList<QVariantMap> &rows, const QVariant &version)> save;
    QString rowsSql;
    QString family;
};

// The automatic assignment of the documents by the kind's server function (named by the program, taking
// integer[]): one row per document with RecNo, Assigned and Refusal. Throws SqlError.
QList<QVariantMap> fBuyAssignMoeinRows(const QString &function, const QList<int> &recNos);

// The names shown for a row: the account's group and total (by the session's code lengths) and the account,
// the counterpart, cost centre and project by their codes; empty for an empty code or a failed read.
struct BuyAccountNames
{
    QString group, total, moein, formal, costCenter, project;
};
BuyAccountNames fBuyAccountNames(const QString &moeinCode, const QString &formalCode,
                                 const QString &costCenterCode, const QString &projectCode);

// The account of the code: its key (0 none) and code. Throws SqlError.
struct BuyMoeinFound
{
    int recNo = 0;
    QString code;
};
BuyMoeinFound fBuyMoeinByCode(const QString &code);
