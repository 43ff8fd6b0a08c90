-- The proof of an issue's amount on the money stock card of a moving-average item: the receipts and issues
-- before the row (quantity and value, each summed to the rial), the average rate they leave, the row's
-- quantity, the amount the rate gives (now), the amount the row's document already carries before the row
-- (before) and the correction between them. A row that is not an issue (1121 and above), or an item priced
-- otherwise, gives none; with no quantity left before the row the rate and the correction stay empty. The
-- rights and limits are the money view's (Clr.Fun_CardexPrice), and the corrected amount it proves asks the
-- corrective pricing right (1358).
DROP FUNCTION IF EXISTS Clr.Fun_ProofPrice(integer, integer, varchar, varchar, bigint, integer);
CREATE FUNCTION Clr.Fun_ProofPrice(p_object integer, p_cellar integer, p_start varchar, p_end varchar, p_row bigint,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar, PriceDate varchar, ImpValue numeric, ImpTot numeric,
               ExpValue numeric, ExpTot numeric, Rate numeric, Num numeric, Now numeric, Before numeric,
               Repair numeric, CaptionRepair varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Clr.SP_RequireRight(1358);
    RETURN QUERY
    WITH k AS (SELECT * FROM Clr.Fun_CardexPrice(p_object, p_cellar, p_start, p_end, true, true, p_company)),
    c AS (SELECT * FROM k WHERE k.AutoNumber = p_row AND k.IndexDocument >= 1121
             AND (SELECT o.StylePrice FROM Tbl_Clr_DefineObject o WHERE o.RecNo = p_object
                   AND o.Company = coalesce(p_company, Main.Fun_SessionCompany())) = 1),
    s AS (SELECT round(coalesce(sum(k.ImportPriValue), 0), 0) AS IV, round(coalesce(sum(k.ImportPriTot), 0), 0) AS IT,
                 round(coalesce(sum(k.ExportPriValue), 0), 0) AS EV, round(coalesce(sum(k.ExportPriTot), 0), 0) AS ET
            FROM k, c WHERE k.AutoNumber < c.AutoNumber AND k.DRecNo <> c.DRecNo),
    b AS (SELECT CASE WHEN coalesce(sum(k.ImportPriTot), 0) > 0 THEN sum(k.ImportPriTot)
                      ELSE coalesce(sum(k.ExportPriTot), 0) END AS Before
            FROM k, c WHERE k.AutoNumber < c.AutoNumber AND k.RecNo = c.RecNo),
    r AS (SELECT c.*, s.*, b.Before,
                 CASE WHEN s.IV - s.EV <> 0 THEN round((s.IT - s.ET) / (s.IV - s.EV), 3) END AS Rate,
                 (SELECT d.PriValue FROM Tbl_Clr_DetailDocument d WHERE d.Company = coalesce(p_company, Main.Fun_SessionCompany())
                     AND d.DRecNo = c.DRecNo) AS Num
            FROM c, s, b)
    SELECT r.DocumentNo, r.DocumentDate, r.PriceDate, r.IV, r.IT, r.EV, r.ET, r.Rate, r.Num, round(r.Rate * r.Num, 0),
           r.Before, round(r.Rate * r.Num, 0) - r.Before,
           (CASE WHEN r.Rate IS NULL THEN 'مانده قبل از حواله صفر است' WHEN r.Rate * r.Num > r.Before THEN 'اصلاح کاهنده'
                 ELSE 'اصلاح افزاينده' END)::varchar
      FROM r;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ProofPrice(integer, integer, varchar, varchar, bigint, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ProofPrice(integer, integer, varchar, varchar, bigint, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ProofPrice IS
    'The proof of an issue''s amount on the money stock card. Called by TForm_Clr_CardexPrice (warehouse/reports).';
