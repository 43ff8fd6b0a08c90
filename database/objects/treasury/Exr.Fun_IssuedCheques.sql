-- The company's issued cheques, one row each: its issue line (kind 203), where it stands among the issued
-- cheques' steps (its latest line of kinds 203 to 206, document p_recno left out, and that line's date and
-- operation), its due date, amounts, drawing account and payee, and its leaf (null when it has none) with
-- the leaf's voided mark.
CREATE OR REPLACE FUNCTION Exr.Fun_IssuedCheques(p_company integer, p_recno integer DEFAULT 0)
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
           ih.RNAccountBank, ih.RNPersona, ih.RNCompany, ih.RNAccountBank_Formal, ih.RNCash, l.DRecNo, l.Invalidate
      FROM Tbl_Exr_DetailDocument i
      JOIN Tbl_Exr_HeadDocument ih ON ih.Company = i.Company AND ih.RecNo = i.RefRecNo AND ih.IndexDocument = 203
     CROSS JOIN LATERAL (
           SELECT d.DRecNo, h.IndexDocument, h.DocumentDate, d.Date, d.Id_OperationConsts
             FROM Tbl_Exr_DetailDocument d
             JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
            WHERE d.Company = i.Company AND d.Series = i.Series AND d.Serial = i.Serial
              AND h.IndexDocument BETWEEN 203 AND 206 AND (h.RecNo <> coalesce(p_recno, 0) OR h.IndexDocument = 203)
            ORDER BY h.DocumentDate COLLATE "C" DESC, h.IndexDocument DESC, d.DRecNo DESC
            LIMIT 1) p
      LEFT JOIN View_Exr_DefineCheque l ON l.Company = i.Company AND l.Series = i.Series AND l.Serial = i.Serial
     WHERE i.Company = p_company AND i.Serial IS NOT NULL
$$;
REVOKE ALL ON FUNCTION Exr.Fun_IssuedCheques(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_IssuedCheques IS
    'The issued cheques with where each stands. Called by Exr.Fun_PaidChequeCandidates and Exr.SP_HoldPaidCheques.';
