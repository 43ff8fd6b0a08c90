-- The lines of dbo.Fun_Arm_StandardLines for a reader whose visibility is given (p_all: every voucher, else
-- those dbo.Fun_Arm_DocumentVisibleFor leaves for the session values, without the bank accounts p_hidden).
-- A plain SQL function, inlined into a definer caller that sums the lines in one statement.
-- The detail accounts' links (dbo.View_Arm_FormalLinks) are made after this file: the body is checked when run.
SET LOCAL check_function_bodies = off;
DROP FUNCTION IF EXISTS dbo.Fun_Arm_StandardLinesFor(integer, varchar, boolean, integer, integer, integer[], boolean,
    integer[]);
CREATE FUNCTION dbo.Fun_Arm_StandardLinesFor(p_company integer, p_fiscalyear varchar, p_all boolean,
                                             p_session integer, p_user integer, p_group integer[],
                                             p_arms boolean, p_hidden integer[])
RETURNS TABLE (VoucherCompany integer, RefRecNo integer, DocumentDate varchar, DocumentStateNo smallint,
               SystemDocument smallint, Branch integer, Linked boolean, LineMoein integer, RNMoein integer,
               StateFormal integer, RNFormal integer, RNCostcenter integer, RNProject integer, Debtor numeric,
               Creditor numeric, FiscalYear varchar, DocumentNo integer, CodeDocumentSpecies integer,
               IssuantID integer, RNValuta integer, HasValuta boolean, VDebtor numeric, VCreditor numeric,
               Des varchar, LineRow integer, DRecNo integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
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
           d.VDebtor, d.VCreditor, d.Des::varchar, d.Row, d.DRecNo
      FROM dbo.Tbl_Arm_HeadDocumentAccounting h
      JOIN dbo.Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      CROSS JOIN LATERAL (SELECT h.Company = p_company AS v) own
      -- The line's one detail account and its kind; a link keeps the kind.
      CROSS JOIN LATERAL dbo.Fun_Arm_LineDetail(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
                                                d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash,
                                                d.RNSaleGroupObject, d.RNSaleGroupCustomer) x
      LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN dbo.View_Arm_FormalLinks f ON NOT own.v AND f.Company = d.Company AND f.StateFormal = x.Kind
                                          AND f.RecNo = x.Detail AND f.RefMasterCompany = p_company
      LEFT JOIN dbo.Tbl_Acc_DefineCostCenter c ON NOT own.v AND c.Company = d.Company AND c.RecNo = d.RNCostCenter
                                          AND c.RefMasterCompany = p_company
      LEFT JOIN dbo.Tbl_Acc_DefineProject p ON NOT own.v AND p.Company = d.Company AND p.RecNo = d.RNProject
                                       AND p.RefMasterCompany = p_company
      LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON NOT own.v AND v.Company = d.Company AND v.RecNo = d.RNValuta
                                      AND v.RefMasterCompany = p_company
     WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
       AND (p_fiscalyear IS NULL OR h.FiscalYear = p_fiscalyear)
       AND h.CodeDocumentSpecies <> 200
       AND (p_all OR dbo.Fun_Arm_DocumentVisibleFor(h.Company, h.RNArm, h.IssuantID, p_session, p_user, p_group,
                                                     p_arms))
       -- A line on a bank account hidden from the user is not the user's to see, as its policy hides it.
       AND NOT (x.Kind = 7 AND coalesce(CASE WHEN own.v THEN x.Detail ELSE f.RefMasterKey END, 0) = ANY (p_hidden))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_StandardLinesFor FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_StandardLinesFor IS
    'The group vouchers'' lines in the head company''s chart for given reader values. Called by dbo.Fun_Arm_StandardLines and dbo.SP_Arm_AccountPerusal.';
