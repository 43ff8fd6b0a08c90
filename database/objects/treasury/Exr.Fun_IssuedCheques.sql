-- The company's issued cheques, one row each: its issue line (kind 203), where it stands among the issued
-- cheques' steps (its latest line of kinds 203 to 206, document p_recno left out, and that line's date and
-- operation), its due date, amounts, drawing account and payee, and its leaf (null when it has none) with
-- the leaf's voided mark. p_issue 233: the issued notes instead, along their kinds 233 to 236, with their
-- note leaves.
DROP FUNCTION IF EXISTS Exr.Fun_IssuedCheques(integer, integer);
CREATE FUNCTION Exr.Fun_IssuedCheques(p_company integer, p_recno integer DEFAULT 0, p_issue integer DEFAULT 203)
RETURNS TABLE (IssueDRecNo integer, AdvertRecNo integer, Series varchar, Serial bigint, Pos integer,
               PosDate varchar, IssueDate varchar, DueDate varchar, Num numeric, RateValuta numeric, Rial numeric,
               Valuta integer, IssueOperation integer, LatestOperation integer, Des varchar, Account integer,
               PayeePersona integer, PayeeCompany integer, PayeeBank integer, PayeeCash integer, Leaf integer,
               Invalidate smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT i.DRecNo, p.DRecNo, i.Series, i.Serial, p.IndexDocument, p.DocumentDate, ih.DocumentDate,
           coalesce(nullif(btrim(coalesce(p.Date, ''), ' /'), ''), nullif(btrim(coalesce(i.Date, ''), ' /'), ''))
               ::varchar,
           i.Num, i.RateValuta, i.Rial, i.DRNValuta, i.Id_OperationConsts, p.Id_OperationConsts, i.Des,
           ih.RNAccountBank, ih.RNPersona, ih.RNCompany, ih.RNAccountBank_Formal, ih.RNCash,
           coalesce(l.DRecNo, n.DRecNo), coalesce(l.Invalidate, n.Invalidate)
      FROM Tbl_Exr_DetailDocument i
      JOIN Tbl_Exr_HeadDocument ih ON ih.Company = i.Company AND ih.RecNo = i.RefRecNo AND ih.IndexDocument = p_issue
     CROSS JOIN LATERAL (
           SELECT d.DRecNo, h.IndexDocument, h.DocumentDate, d.Date, d.Id_OperationConsts
             FROM Tbl_Exr_DetailDocument d
             JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
            WHERE d.Company = i.Company AND d.Series = i.Series AND d.Serial = i.Serial
              AND h.IndexDocument BETWEEN p_issue AND p_issue + 3
              AND (h.RecNo <> coalesce(p_recno, 0) OR h.IndexDocument = p_issue)
            ORDER BY h.DocumentDate COLLATE "C" DESC, h.IndexDocument DESC, d.DRecNo DESC
            LIMIT 1) p
      LEFT JOIN View_Exr_DefineCheque l ON p_issue = 203 AND l.Company = i.Company AND l.Series = i.Series
                                       AND l.Serial = i.Serial
      LEFT JOIN (SELECT b.Company, b.Series, d.Serial, d.DRecNo, d.Invalidate
                   FROM Tbl_Exr_DefineDraft b
                   JOIN Tbl_Exr_DetailDraft d ON d.Company = b.Company AND d.RefRecNo = b.RecNo) n
             ON p_issue = 233 AND n.Company = i.Company AND n.Series = i.Series AND n.Serial = i.Serial
     WHERE i.Company = p_company AND i.Serial IS NOT NULL
$$;
REVOKE ALL ON FUNCTION Exr.Fun_IssuedCheques(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_IssuedCheques IS
    'The issued cheques with where each stands. Called by Exr.Fun_PaidChequeCandidates and Exr.SP_HoldPaidCheques.';
