#pragma once

// The data layer of the joint and by-product weights (TForm_Cos_DeterminCostObjOfPro): the year's
// determinations, one determination's header, the consumption issue row a head comes from, the warehouse's
// document kinds and warehouses, the window's working lines' weights, the save, the delete and the
// components' warehouse documents. Every call throws SqlError. The saves are server functions
// (dbo.SP_Cos_SaveDeterminCostObjOfPro, dbo.SP_Cos_DeleteDeterminCostObjOfPro,
// dbo.Sp_CreateClrDocumentFromProductDetails, whose headers state the rules) that hold the rights below.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

static constexpr int RightSaveJointWeights = 7404;
static constexpr int RightDeleteJointWeights = 7405;
static constexpr int RightJointDocuments = 7406;

void pSetCosJointDeterminations(DataSet &list);

struct CosJointHeader
{
    int station = 0, period = 0, head = 0, sourceRow = 0;
    QString stationName, periodName, headCode, headName, sourceDocument;
    double price = 0, weight = 0;
    QVariant version; // read with it, for its save
};
// false when the determination is not the company's.
bool fCosJointHeader(int recNo, CosJointHeader &header);

// A consumption issue row: its item, the item's code and name, its document's number and its priced value.
struct CosJointSource
{
    int object = 0;
    QString code, name, documentNo;
    double value = 0;
};
bool fCosJointSource(int dRecNo, CosJointSource &source);

// The warehouse document kinds that keep object details, and the warehouses of a kind (key, name).
KeyNames fCosObjectDetailKinds();
KeyNames fCosKindCellars(const QVariant &kind);

// The components' forecast weights and sale values for the head's weight, in the window's working lines.
void pCosFollowJointWeights(int window, double headWeight);

// Saves the determination (recNo 0: a new one), a stored one as its window read it at version; its key.
int fCosSaveJointWeights(int recNo, int station, int period, int head, double price, double weight,
                         int sourceRow, const QVariant &version);
void pCosDeleteJointWeights(int recNo);
// Issues (insert) or deletes the chosen components' warehouse documents (keys: the lines' RecNo).
void pCosJointDocuments(int recNo, int kind, int cellar, const QString &date, const QStringList &keys,
                        bool insert);
