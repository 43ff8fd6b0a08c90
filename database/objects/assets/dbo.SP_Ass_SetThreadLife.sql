-- Gives the first thread of an acquired asset its amounts (from the asset's row) and its life, which the
-- caller works out with the solar calendar (start, completion, days), and brings the thread's opening
-- calculation row along. Under the same rights and refusals as the amounts of dbo.SP_Ass_SaveAccount.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SetThreadLife(p_asset integer, p_start text, p_complete text,
                                                   p_complete_day integer, p_counter_day integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head Tbl_Ass_HeadAsset;
BEGIN
    v_head := dbo.Fun_Ass_AcquiredAssetLine(v_company, p_asset, 'amounts', true);
    IF coalesce(p_start, '') <> '' AND NOT dbo.Fun_Main_ValidSolarDate(p_start)
       OR coalesce(p_complete, '') <> '' AND (NOT dbo.Fun_Main_ValidSolarDate(p_complete) OR p_complete < p_start)
       OR coalesce(p_complete_day, 0) < 0 OR coalesce(p_counter_day, 0) < 0 THEN
        RAISE EXCEPTION '%', 'عمر دارایی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Ass_CalcThread t
       SET Total = coalesce(d.Total, 0), DepStock = coalesce(d.DepStock, 0),
           PricePaper = coalesce(d.Total, 0) - coalesce(d.DepStock, 0), MaxPricePaper = coalesce(d.MaxPricePaper, 0),
           StartDate = coalesce(p_start, ''), EndDate = coalesce(p_complete, ''), CompleteDate = coalesce(p_complete, ''),
           CompleteDay = coalesce(p_complete_day, 0), DaysRemain = coalesce(p_complete_day, 0),
           CounterDay = coalesce(p_counter_day, 0)
      FROM Tbl_Ass_DetailAsset d
     WHERE t.Company = v_company AND t.RefAsset = p_asset AND t.Ranking = 1
       AND d.Company = t.Company AND d.DRecNo = t.RefAsset;
    UPDATE Tbl_Ass_CalcAsset c
       SET Date = t.StartDate,
           Year = CASE WHEN substr(d.CalculationDate, 1, 4) ~ '^[0-9]+$' THEN substr(d.CalculationDate, 1, 4)::integer ELSE 0 END,
           Month = CASE WHEN substr(d.CalculationDate, 6, 2) ~ '^[0-9]+$' THEN substr(d.CalculationDate, 6, 2)::integer ELSE 0 END,
           Total = t.Total, SumDepStock = t.DepStock, PricePaper = t.PricePaper
      FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company AND d.DRecNo = t.RefAsset
     WHERE t.Company = v_company AND t.RefAsset = p_asset AND t.Ranking = 1
       AND c.Company = t.Company AND c.RNThread = t.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SetThreadLife(integer, text, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SetThreadLife(integer, text, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SetThreadLife IS
    'Gives an acquired asset''s first thread its amounts and life. Called by AssAccount::fSave after dbo.SP_Ass_SaveAccount, in its transaction.';
