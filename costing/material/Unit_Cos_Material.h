#pragma once

// Registers the windows of the materials' cost and its hand-over to the warehouse: the material cost of
// products, the finished cost to store prices, the material turnover with the opening work in process,
// and the detailed cost-of-goods report.
// fCosRunTransfer is the one run of a transfer whose rows stop it (the rate transfer of product/ uses it
// too): both transfers answer with the rows that stopped them, never a status text read as "below 10".
void pRegisterCostingMaterial();

#include "text/Money.h"

#include <QList>
#include <QStringList>

#include <functional>

class QGroupBox;
class QStandardItemModel;
class QString;
class QWidget;

// The list of the rows that stopped a transfer, «لیست فعالیت ها و محصولات مشکل دار» (type, code, name),
// hidden until a run has some, with their export («خروجی اکسل», right 30); its rows go into `model`.
QGroupBox *fCosProblemsBox(QWidget *owner, QStandardItemModel *&model);

// Runs a transfer (`run`, a data unit's call) that writes everything or, with rows that stop it (type, code,
// name), nothing: the rows go into `problems`, shown in `view`, with the message `failed`; a run without them
// tells `done`. True when it was done; a server error is shown with the standard message.
bool fCosRunTransfer(const std::function<QList<QStringList>()> &run, QStandardItemModel *problems,
                     QWidget *view, const QString &failed, const QString &done);

// An exact figure as the server sent it (0 for none).
Money fCosMoney(const QVariant &value);
