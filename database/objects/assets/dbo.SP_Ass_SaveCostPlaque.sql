-- Saves a plaque cost document with its lines, all or nothing (rights 3652 new, 3653 edit): the asset of
-- the company, a date of the fiscal year, and lines that are still free for this document
-- (dbo.Fun_Ass_CostPlaqueLines); the document's lines are replaced by the given ones, so a line taken out
-- is free again. A new document takes the next number of the fiscal year under the series' lock; an edited
-- one keeps the number typed, refused when another document of the year has it. p: RecNo (0 new),
-- FiscalYear, DocumentNo, DocumentDate, FullDes, RNAsset, Lines [{Source, DRecNo}]. p_version: the version
-- of the document ('ass.costplaque', its lines included) its window read; a stored document changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveCostPlaque(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveCostPlaque(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                     OUT DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_fiscal text := p ->> 'FiscalYear';
    v_year record;
    v_date text := p ->> 'DocumentDate';
    v_asset integer := nullif((p ->> 'RNAsset')::integer, 0);
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 3652 ELSE 3653 END);
    IF v_asset IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = v_asset) THEN
        RAISE EXCEPTION '%', 'لطفا پلاک دارایی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'تاریخ رسید نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    v_year := dbo.Fun_Ass_FiscalYear(v_company, v_fiscal);
    IF v_date < v_year.StartFiscalYear OR v_date > v_year.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new THEN
        PERFORM Main.SP_LockNumberSeries(v_company, 'tbl_ass_headcostplaque.DocumentNo', v_fiscal);
        DocumentNo := coalesce((SELECT max(h.DocumentNo) FROM Tbl_Ass_HeadCostPlaque h
                                 WHERE h.Company = v_company AND h.FiscalYear = v_fiscal), 0) + 1;
        RecNo := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadCostPlaque');
        INSERT INTO Tbl_Ass_HeadCostPlaque (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, FullDes, RNAsset)
        VALUES (v_company, RecNo, v_fiscal, DocumentNo, v_date, left(p ->> 'FullDes', 300), v_asset);
    ELSE
        RecNo := (p ->> 'RecNo')::integer;
        -- Its lines are replaced by those sent: the document as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('ass.costplaque', v_company, ARRAY[RecNo::text], p_version);
        DocumentNo := (p ->> 'DocumentNo')::integer;
        IF DocumentNo IS NULL OR DocumentNo <= 0 THEN
            RAISE EXCEPTION '%', 'لطفا شماره رسید را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Ass_HeadCostPlaque h WHERE h.Company = v_company AND h.FiscalYear = v_fiscal
                      AND h.DocumentNo = SP_Ass_SaveCostPlaque.DocumentNo AND h.RecNo <> SP_Ass_SaveCostPlaque.RecNo) THEN
            RAISE EXCEPTION '%', 'شماره رسید تکراری است.' USING ERRCODE = 'unique_violation';
        END IF;
        UPDATE Tbl_Ass_HeadCostPlaque h
           SET DocumentNo = SP_Ass_SaveCostPlaque.DocumentNo, DocumentDate = v_date, FullDes = left(p ->> 'FullDes', 300),
               RNAsset = v_asset
         WHERE h.Company = v_company AND h.RecNo = SP_Ass_SaveCostPlaque.RecNo AND h.FiscalYear = v_fiscal;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    CREATE TEMP TABLE Tmp_Ass_CostLines ON COMMIT DROP AS
    SELECT l ->> 'Source' AS Source, (l ->> 'DRecNo')::integer AS DRecNo
      FROM jsonb_array_elements(coalesce(p -> 'Lines', '[]'::jsonb)) l;
    DELETE FROM Tbl_Ass_DetailCostPlaque d WHERE d.Company = v_company AND d.RefRecNo = SP_Ass_SaveCostPlaque.RecNo;
    IF EXISTS (SELECT 1 FROM Tmp_Ass_CostLines t
                WHERE NOT EXISTS (SELECT 1 FROM dbo.Fun_Ass_CostPlaqueLines(v_company, SP_Ass_SaveCostPlaque.RecNo) c
                                   WHERE c.Source = t.Source AND c.DRecNo = t.DRecNo)) THEN
        RAISE EXCEPTION '%', 'هزینه انتخابی به سند دیگری اختصاص یافته یا تایید نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO Tbl_Ass_DetailCostPlaque (Company, RecNo, RefRecNo, KindOfService, Source, RefRecNoClr, RefRecNoSer)
    SELECT v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailCostPlaque'), SP_Ass_SaveCostPlaque.RecNo,
           c.KindOfService, c.Source,
           CASE WHEN c.KindOfService = 1 THEN c.DRecNo END, CASE WHEN c.KindOfService = 2 THEN c.DRecNo END
      FROM (SELECT DISTINCT Source, DRecNo FROM Tmp_Ass_CostLines) t
      JOIN dbo.Fun_Ass_CostPlaqueLines(v_company, SP_Ass_SaveCostPlaque.RecNo) c ON c.Source = t.Source AND c.DRecNo = t.DRecNo;
    DROP TABLE Tmp_Ass_CostLines;
EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION '%', CASE WHEN SQLERRM = 'شماره رسید تکراری است.' THEN SQLERRM
                              ELSE 'هزینه انتخابی به سند دیگری اختصاص یافته است.' END USING ERRCODE = 'unique_violation';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveCostPlaque(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveCostPlaque(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveCostPlaque IS
    'Saves a plaque cost document with its cost lines, all or nothing, under rights 3652/3653. Called by TForm_Ass_AssetCostPlaque.';
