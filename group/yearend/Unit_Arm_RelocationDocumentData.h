#pragma once

// The data layer of exchanging the daily numbers of the group's vouchers (Unit_Arm_RelocationDocument): the
// members' note and temporary vouchers of the year the accounting ledger's window lists, and the exchange,
// one call of dbo.SP_Arm_SwapDaysNo under the group's numbering lock. The call throws SqlError.

#include <QString>
#include <QVariant>

// The list's statement for the accounting ledger's window (it binds the company and fiscal year): the
// note and temporary vouchers of the group's members (not the company itself), the corrections species
// left out, by date and number.
QString fArmRelocationListSql();

// Exchanges the daily numbers of two vouchers of one date; the server finds both as they are now (its
// messages tell of a source or target gone, or of two dates).
void pArmSwapDaysNo(const QVariant &sourceCompany, const QVariant &source, const QVariant &targetCompany,
                    const QVariant &target);
