-- The voucher lines that name more than one detail account of the detail-account level (or one of 0): the
-- review counts them under their first, the kept detail balances under each, so the review reads these
-- lines again to move them. They are few; the predicate is the one Acc.Fun_Acc_FirstDetailMoves writes.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DetailDocumentAccounting_Formals
    ON dbo.Tbl_Acc_DetailDocumentAccounting (Company)
 WHERE num_nonnulls(RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                    RNSaleGroupObject, RNSaleGroupCustomer) > 1
    OR COALESCE(RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                RNSaleGroupObject, RNSaleGroupCustomer) = 0;

-- The detail balances keep the voucher's system mark too, as the Moeins' do (0993), for the comparative
-- report's detail-account level. The balances are made again here from the lines with the mark, as the
-- functions that make them are installed only after the patches.
ALTER TABLE Acc.Tbl_MonthDetailBalance ADD COLUMN SystemDocument smallint NOT NULL DEFAULT 0;
ALTER TABLE Acc.Tbl_MonthDetailBalanceDelta ADD COLUMN SystemDocument smallint NOT NULL DEFAULT 0;
ALTER TABLE Acc.Tbl_MonthDetailBalance DROP CONSTRAINT Tbl_MonthDetailBalance_pkey;
ALTER TABLE Acc.Tbl_MonthDetailBalance
    ADD PRIMARY KEY (Company, DetailKind, RNDetail, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies,
                     DocumentStateNo, SystemDocument);
COMMENT ON COLUMN Acc.Tbl_MonthDetailBalance.SystemDocument IS 'The vouchers'' system mark (0 for none).';
LOCK TABLE Acc.Tbl_MonthDetailBalanceDelta IN SHARE MODE;
DELETE FROM Acc.Tbl_MonthDetailBalanceDelta;
DELETE FROM Acc.Tbl_MonthDetailBalance;
INSERT INTO Acc.Tbl_MonthDetailBalance
SELECT h.Company, x.DetailKind, x.RNDetail, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
       coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
       coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, sum(d.Debtor), sum(d.Creditor), sum(d.VDebtor),
       sum(d.VCreditor), count(*), coalesce(h.SystemDocument, 0)
  FROM dbo.Tbl_Acc_DetailDocumentAccounting d
  JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
 CROSS JOIN LATERAL (VALUES (1, d.RNOther), (2, d.RNPersona), (3, d.RNCompany), (4, d.RNCostcenter),
                            (5, d.RNProject), (6, d.RNCredibility), (7, d.RNAccountBank), (9, d.RNCellar),
                            (10, d.RNAsset), (11, d.RNCash), (12, d.RNSaleGroupObject),
                            (13, d.RNSaleGroupCustomer)) x (DetailKind, RNDetail)
 WHERE coalesce(x.RNDetail, 0) <> 0
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 15;
