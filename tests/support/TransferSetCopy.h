#pragma once

// A copy of a set of transfer files (Head.cds, Detail.cds, Formal.cds of folder) in target, with change
// made to the read tables first: how the tests forge a set. Empty when the set could not be read.

#include "data/Unit_TransferFile.h"
#include "vouchers/Unit_Acc_TransferDocument.h"

#include <QDir>
#include <functional>

inline QString fChangedTransferSet(const QString &folder, const QString &target, TransferLedger ledger,
                                   const std::function<void(TransferFiles &)> &change)
{
    TransferFiles f = fEmptyTransferFiles(ledger);
    const auto tables = {std::pair{"Head.cds", &f.Head}, std::pair{"Detail.cds", &f.Detail},
                         std::pair{"Formal.cds", &f.Formal}};
    for (const auto &[file, table] : tables)
        if (!fReadTransferFile(QDir(folder).filePath(QLatin1String(file)), *table).isEmpty()) return {};
    change(f);
    QDir().mkpath(target);
    for (const auto &[file, table] : tables)
        fWriteTransferFile(QDir(target).filePath(QLatin1String(file)), *table);
    return target;
}
