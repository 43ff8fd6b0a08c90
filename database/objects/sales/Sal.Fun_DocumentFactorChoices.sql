-- The choices a stored sale document's factors hold, as the factor windows take them: its optional factors
-- chosen, and the parameters set by hand on its sold rows (a row by its DRecNo) of factors not locked, the
-- same the save takes when it is sent none. For the session's company and a user who may view the process;
-- the parameters (amounts, percentages, unit prices; exact texts) only with an amounts right. Nothing
-- found: [].
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentFactorChoices(p_recno integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    h record;
    v_choices jsonb;
BEGIN
    SELECT d.RecNo, d.RefProcess, d.RefForm INTO h
      FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view') THEN
        RETURN '[]'::jsonb;
    END IF;
    SELECT coalesce(jsonb_agg(x.c ORDER BY x.o), '[]') INTO v_choices
      FROM (SELECT DISTINCT jsonb_build_object('Belong', b.RefBelong) AS c, 0 AS o
              FROM Sal.Tbl_DetailBelong b
              JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
             WHERE b.Company = v_company AND b.RefRecNo = p_recno AND f.IndexDocumentUse = 2
            UNION ALL
            SELECT jsonb_build_object('Belong', b.RefBelong, 'Key', b.RefDRecNo, 'Parameter', trim_scale(b.Amount)::text), 1
              FROM Sal.Tbl_DetailBelong b
              JOIN Sal.Tbl_DetailDocument d ON d.Company = b.Company AND d.DRecNo = b.RefDRecNo
                                           AND d.RefRecNo = b.RefRecNo
             WHERE Sal.Fun_ShowsSaleAmounts() AND b.Company = v_company AND b.RefRecNo = p_recno
               AND b.IsChange = 1 AND d.IsGift = 0
               AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong k
                                WHERE k.Company = b.Company AND k.RefRecNo = b.RefRecNo
                                  AND k.RefBelong = b.RefBelong AND k.IsLock = 1)) x;
    RETURN v_choices;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentFactorChoices(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DocumentFactorChoices(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DocumentFactorChoices IS
    'The optional factors and hand-set parameters a stored sale document''s factors hold, for the factor windows. Called by SaleDocumentsData::fFactorChoices.';
