-- The kept detail balances count a line under each detail account it names, the detail-account level of the
-- reports under its first (dbo.Fun_Acc_PerusalLines): these moves, added to the balances of the kinds of that
-- level, give the sums by the first. Only lines that name more than one (or one of 0) move: each is taken
-- out of each account it names and put under its first, keyed as the balances are. The lines are found
-- through their own partial index (Tbl_Acc_DetailDocumentAccounting_Formals, the same predicate) and their
-- vouchers by key, as they are few: its own query, with nested loops although its caller
-- dbo.SP_Acc_ReportUnderCollation turns them off (measured there).
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_FirstDetailMoves(p_company integer)
RETURNS TABLE (RNMoein integer, RNDetail integer, FiscalYear varchar, Month varchar, RNArm integer,
               CodeDocumentSpecies integer, DocumentStateNo smallint, SystemDocument smallint, Debtor numeric,
               Creditor numeric, VDebtor numeric, VCreditor numeric, Lines bigint)
LANGUAGE sql STABLE PARALLEL SAFE SET enable_nestloop = on AS $$
    SELECT d.RNMoein, r.Item, coalesce(h.FiscalYear, '')::varchar, coalesce(left(h.DocumentDate, 7), '')::varchar,
           coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0), coalesce(h.CodeDocumentSpecies, 0)::integer,
           h.DocumentStateNo::smallint, coalesce(h.SystemDocument, 0)::smallint, r.Sign * d.Debtor,
           r.Sign * d.Creditor, r.Sign * d.VDebtor, r.Sign * d.VCreditor, r.Sign::bigint
      FROM dbo.Tbl_Acc_DetailDocumentAccounting d
     CROSS JOIN LATERAL (
            SELECT h.FiscalYear, h.DocumentDate, h.RNArm, h.CodeDocumentSpecies, h.DocumentStateNo, h.SystemDocument
              FROM dbo.Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo) h
     CROSS JOIN LATERAL (
            SELECT 1 AS Sign,
                   COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                            d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) AS Item
            UNION ALL
            SELECT -1, a.RNDetail
              FROM Acc.Fun_Acc_AccountDetails(d.RNOther, d.RNPersona, d.RNCompany, NULL, NULL, d.RNCredibility,
                                              d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash,
                                              d.RNSaleGroupObject, d.RNSaleGroupCustomer) a) r
     WHERE d.Company = p_company
       AND (num_nonnulls(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                         d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) > 1
            OR COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                        d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) = 0)
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_FirstDetailMoves(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_FirstDetailMoves(integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_FirstDetailMoves IS
    'What moves the kept detail balances from each detail account a line names to its first. Read by Acc.Fun_Acc_PerusalSums and dbo.SP_Acc_ReportUnderCollation.';
