-- The kept figures of the company's depreciation threads worked out again from what each opened with and
-- its monthly rows: accumulated depreciation, book value and days depreciated. The kept columns must equal
-- them after every run, take-back, change and exit; the tests compare the two.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_ThreadFigures()
RETURNS TABLE (RNThread integer, DepStock numeric, PricePaper numeric, CounterDay integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.RecNo, t.OpenDepStock + coalesce(m.Dep, 0), t.OpenPricePaper - coalesce(m.Dep, 0),
           t.OpenCounterDay + coalesce(m.Days, 0)
      FROM Tbl_Ass_CalcThread t
      LEFT JOIN LATERAL (SELECT sum(c.DepStock) AS Dep, sum(c.Days)::integer AS Days FROM Tbl_Ass_CalcAsset c
                          WHERE c.Company = t.Company AND c.RNThread = t.RecNo AND c.IndexKind = 11) m ON true
     WHERE t.Company = (Clr.Fun_Actor(NULL)).Company
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_ThreadFigures() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_ThreadFigures() TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_ThreadFigures IS
    'A thread''s accumulated depreciation, book value and days worked out again from its opening and its months. Called by the tests that hold the kept columns to them.';
