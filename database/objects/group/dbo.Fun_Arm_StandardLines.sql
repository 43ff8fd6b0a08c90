-- The lines of the group-ledger vouchers of p_company's group (the company and its direct members) of a
-- fiscal year in the head company's chart: a member's Moein, detail account, cost centre and project each
-- through its standard link (RefMasterCompany = p_company, RefMasterKey), never by its bare key; the head's
-- own lines as they are. Linked is false for a line whose Moein, or a detail account, cost centre or project
-- it names, has no link into p_company's chart: such a line has no place in the head's closing vouchers and
-- is listed by dbo.SP_Arm_CheckMoeinAndRelations. Branch is the line's, else the voucher's, else 0. With
-- p_visible only the vouchers the session's user sees, without
-- the lines on bank accounts hidden from the user. A null p_fiscalyear reads every year. RNValuta is the
-- line's currency in the head's chart (null when a member's has no link; HasValuta tells it had one). Read
-- by the group's year-end functions and reviews as their owner (members' charts are read whatever the
-- caller's company).
DROP FUNCTION IF EXISTS dbo.Fun_Arm_StandardLines(integer, varchar, boolean);
CREATE FUNCTION dbo.Fun_Arm_StandardLines(p_company integer, p_fiscalyear varchar, p_visible boolean)
RETURNS TABLE (VoucherCompany integer, RefRecNo integer, DocumentDate varchar, DocumentStateNo smallint,
               SystemDocument smallint, Branch integer, Linked boolean, LineMoein integer, RNMoein integer,
               StateFormal integer, RNFormal integer, RNCostcenter integer, RNProject integer, Debtor numeric,
               Creditor numeric, FiscalYear varchar, DocumentNo integer, CodeDocumentSpecies integer,
               IssuantID integer, RNValuta integer, HasValuta boolean, VDebtor numeric, VCreditor numeric,
               Des varchar, LineRow integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT h.Company, h.RecNo, h.DocumentDate, h.DocumentStateNo, h.SystemDocument,
           coalesce(nullif(d.DRNArm, 0), h.RNArm, 0),
           (own.v OR (m.RefMasterCompany = p_company AND m.RefMasterKey IS NOT NULL))
               AND (x.Detail IS NULL OR own.v OR f.RefMasterKey IS NOT NULL)
               AND (coalesce(d.RNCostCenter, 0) = 0 OR own.v OR c.RefMasterKey IS NOT NULL)
               AND (coalesce(d.RNProject, 0) = 0 OR own.v OR p.RefMasterKey IS NOT NULL),
           d.RNMoein,
           CASE WHEN own.v THEN d.RNMoein WHEN m.RefMasterCompany = p_company THEN m.RefMasterKey END,
           x.Kind,
           CASE WHEN own.v THEN x.Detail ELSE f.RefMasterKey END,
           CASE WHEN own.v THEN nullif(d.RNCostCenter, 0) ELSE c.RefMasterKey END,
           CASE WHEN own.v THEN nullif(d.RNProject, 0) ELSE p.RefMasterKey END,
           d.Debtor, d.Creditor, h.FiscalYear::varchar, h.DocumentNo, h.CodeDocumentSpecies, h.IssuantID,
           CASE WHEN own.v THEN nullif(d.RNValuta, 0) ELSE v.RefMasterKey END, coalesce(d.RNValuta, 0) <> 0,
           d.VDebtor, d.VCreditor, d.Des::varchar, d.Row
      FROM Tbl_Arm_HeadDocumentAccounting h
      JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      CROSS JOIN LATERAL (SELECT h.Company = p_company AS v) own
      -- The line's one detail account and its kind, in the order of the kinds; a link keeps the kind.
      LEFT JOIN LATERAL (
            SELECT k.Detail, k.Kind FROM (VALUES (d.RNOther, 1), (d.RNPersona, 2), (d.RNCompany, 3),
                                                  (d.RNCredibility, 6), (d.RNAccountBank, 7), (d.RNCellar, 9),
                                                  (d.RNAsset, 10), (d.RNCash, 11), (d.RNSaleGroupObject, 12),
                                                  (d.RNSaleGroupCustomer, 13)) k(Detail, Kind)
             WHERE coalesce(k.Detail, 0) <> 0 ORDER BY k.Kind LIMIT 1) x ON true
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN dbo.View_Arm_FormalLinks f ON NOT own.v AND f.Company = d.Company AND f.StateFormal = x.Kind
                                          AND f.RecNo = x.Detail AND f.RefMasterCompany = p_company
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON NOT own.v AND c.Company = d.Company AND c.RecNo = d.RNCostCenter
                                          AND c.RefMasterCompany = p_company
      LEFT JOIN Tbl_Acc_DefineProject p ON NOT own.v AND p.Company = d.Company AND p.RecNo = d.RNProject
                                       AND p.RefMasterCompany = p_company
      LEFT JOIN Tbl_Acc_DefineValuta v ON NOT own.v AND v.Company = d.Company AND v.RecNo = d.RNValuta
                                      AND v.RefMasterCompany = p_company
     WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
       AND (p_fiscalyear IS NULL OR h.FiscalYear = p_fiscalyear)
       AND h.CodeDocumentSpecies <> 200
       AND (NOT p_visible OR dbo.Fun_Arm_DocumentVisible(h.Company, h.RNArm, h.IssuantID))
       -- A line on a bank account hidden from the user is not the user's to see, as its policy hides it.
       AND NOT (p_visible AND x.Kind = 7
                AND coalesce(CASE WHEN own.v THEN x.Detail ELSE f.RefMasterKey END, 0)
                    = ANY (dbo.Fun_Acc_HiddenAccountsBank()));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_StandardLines(integer, varchar, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_StandardLines IS
    'The group vouchers'' lines of a year in the head company''s chart through the standard links. Called by the group''s year-end functions.';
