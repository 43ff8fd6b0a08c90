-- The factor figures of each print row of chosen sale documents of a form in a process, numbered as
-- Sal.SP_PrintDocuments numbers its rows (per document row, or per item, unit and price when p_merge):
-- the row's additions and deductions, its value-added tax (factors marked 2 special) and duties (3), and
-- the factors marked for a column of their own (SeparatePrintcolumn) among the chosen documents, the
-- first four by factor code, as Belong1..4 (currency amounts CurBelong1..4) with their names in
-- BelongName1..4 on every row, so that a shipped template heads its columns with them. Same reading rule
-- as the print: only documents the session user may read there, amounts null without the amounts right.
CREATE OR REPLACE FUNCTION Sal.Fun_PrintRowFactors(p_recnos integer[], p_process integer, p_form integer,
                                                   p_merge boolean DEFAULT false)
RETURNS TABLE (RecNo integer, "Row" integer, AddAmount numeric, DeductAmount numeric, SpecialBelong2 numeric,
               SpecialBelong3 numeric, Belong1 numeric, Belong2 numeric, Belong3 numeric, Belong4 numeric,
               CurBelong1 numeric, CurBelong2 numeric, CurBelong3 numeric, CurBelong4 numeric, BelongName1 text,
               BelongName2 text, BelongName3 text, BelongName4 text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    v_names text[];
    v_belongs integer[];
BEGIN
    IF NOT (Sal.Fun_ProcessRight(p_process, p_form, 'view') OR Sal.Fun_ProcessRight(p_process, p_form, 'insert')
            OR Sal.Fun_ProcessRight(p_process, p_form, 'edit')) THEN
        RETURN;
    END IF;
    SELECT array_agg(s.RecNo ORDER BY s.BelongCode, s.RecNo), array_agg(s.BelongName::text ORDER BY s.BelongCode, s.RecNo)
      INTO v_belongs, v_names
      FROM (SELECT f.RecNo, f.BelongCode, f.BelongName
              FROM Sal.Tbl_DefineBelong f
             WHERE f.Company = v_actor.Company AND f.SeparatePrintcolumn = 1
               AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                             JOIN Sal.Tbl_HeadDocument h ON h.Company = b.Company AND h.RecNo = b.RefRecNo
                            WHERE b.Company = f.Company AND b.RefBelong = f.RecNo AND b.RefRecNo = ANY (p_recnos)
                              AND h.RefProcess = p_process AND h.RefForm = p_form)
             ORDER BY f.BelongCode, f.RecNo LIMIT 4) s;
    v_belongs := coalesce(v_belongs, '{}');
    RETURN QUERY
    WITH rows AS (
        SELECT d.RefRecNo, d.DRecNo,
               CASE WHEN p_merge THEN concat_ws('|', d.KindOfService, d.RNObject, d.RNScruple, d.Rate)
                    ELSE d.DRecNo::text END AS LineKey
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (p_recnos) AND h.RefProcess = p_process
           AND h.RefForm = p_form),
    lines AS (
        SELECT r.RefRecNo, r.LineKey, min(d.Row) AS LineRow,
               sum(b.AmountBelong) FILTER (WHERE f.IndexBelongType = 1) AS AddAmount,
               sum(b.AmountBelong) FILTER (WHERE f.IndexBelongType = 2) AS DeductAmount,
               sum(b.AmountBelong) FILTER (WHERE f.IndexSpecial = 2) AS Special2,
               sum(b.AmountBelong) FILTER (WHERE f.IndexSpecial = 3) AS Special3,
               sum(b.AmountBelong) FILTER (WHERE f.RecNo = v_belongs[1]) AS B1,
               sum(b.AmountBelong) FILTER (WHERE f.RecNo = v_belongs[2]) AS B2,
               sum(b.AmountBelong) FILTER (WHERE f.RecNo = v_belongs[3]) AS B3,
               sum(b.AmountBelong) FILTER (WHERE f.RecNo = v_belongs[4]) AS B4,
               sum(b.CurAmountBelong) FILTER (WHERE f.RecNo = v_belongs[1]) AS C1,
               sum(b.CurAmountBelong) FILTER (WHERE f.RecNo = v_belongs[2]) AS C2,
               sum(b.CurAmountBelong) FILTER (WHERE f.RecNo = v_belongs[3]) AS C3,
               sum(b.CurAmountBelong) FILTER (WHERE f.RecNo = v_belongs[4]) AS C4
          FROM rows r
          JOIN Sal.Tbl_DetailDocument d ON d.Company = v_actor.Company AND d.DRecNo = r.DRecNo
          LEFT JOIN Sal.Tbl_DetailBelong b ON b.Company = d.Company AND b.RefDRecNo = d.DRecNo
          LEFT JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
         GROUP BY r.RefRecNo, r.LineKey)
    SELECT l.RefRecNo, (row_number() OVER (PARTITION BY l.RefRecNo ORDER BY l.LineRow))::integer,
           CASE WHEN v_amounts THEN coalesce(l.AddAmount, 0) END, CASE WHEN v_amounts THEN coalesce(l.DeductAmount, 0) END,
           CASE WHEN v_amounts THEN coalesce(l.Special2, 0) END, CASE WHEN v_amounts THEN coalesce(l.Special3, 0) END,
           CASE WHEN v_amounts THEN l.B1 END, CASE WHEN v_amounts THEN l.B2 END,
           CASE WHEN v_amounts THEN l.B3 END, CASE WHEN v_amounts THEN l.B4 END,
           CASE WHEN v_amounts THEN l.C1 END, CASE WHEN v_amounts THEN l.C2 END,
           CASE WHEN v_amounts THEN l.C3 END, CASE WHEN v_amounts THEN l.C4 END,
           v_names[1], v_names[2], v_names[3], v_names[4]
      FROM lines l;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PrintRowFactors(integer[], integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PrintRowFactors(integer[], integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PrintRowFactors IS
    'The factor figures of the print rows of chosen sale documents, with up to four factors in columns of their own. Called by the sale document window''s prints and exports (sales/documents/Unit_Sal_SalePrints).';
