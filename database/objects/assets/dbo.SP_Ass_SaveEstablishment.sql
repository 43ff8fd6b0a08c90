-- Saves one establishment (kind 3500: an asset the company owned before it used the system), all or
-- nothing, for the window, its workbook import and every caller that drives it without one: the header,
-- the asset, its first state row, its first thread with the life its rule gives (dbo.Fun_Ass_CompleteDate
-- from the calculation date; CompleteDay the days from the calculation date to the end, CounterDay those
-- before StartDate; a life the caller sends is not read), and the thread's opening calculation row carrying
-- the accumulated depreciation brought in. New (RecNo 0) under right 3524, edited (RecNo, DRecNo) under
-- 3525 and only while nothing holds the asset (dbo.Fun_Ass_AssetHeld). An operation date after the
-- establishment date is refused but for PutIntoUse, the window of assets before use (right 3690). Each check refuses with its message,
-- whoever calls. The document date is the day after the company's establishment date. p_version: the
-- version of the document ('ass.document', its assets included) its window read; a stored one changed since
-- is refused (SQLSTATE TV001). ImportKey (a new one only): the workbook row it comes from (patch 8988); a row
-- whose asset stands is refused with SQLSTATE TV002, also while another session imports it.
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveEstablishment(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveEstablishment(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                        OUT DRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_set record := dbo.Fun_Ass_Settings(v_company);
    v_stab text;
    v_group Tbl_Ass_SpeciesAsset;
    v_rule Tbl_Ass_DefineDepreciation;
    v_plaque text := nullif(btrim(coalesce(p ->> 'NoPlaque', '')), '');
    v_sec text := nullif(btrim(coalesce(p ->> 'NoSecPlaque', '')), '');
    v_buy text := p ->> 'ReceiptDate';
    v_exploit boolean := coalesce((p ->> 'IsExploit')::integer, 1) = 1;
    v_exploit_date text := CASE WHEN v_exploit THEN p ->> 'ExploitDate' ELSE '' END;
    v_calc text := CASE WHEN v_exploit THEN coalesce(p ->> 'CalculationDate', '') ELSE '' END;
    -- an amount box left blank (the window hides zeros) is none
    v_total numeric := round(coalesce(nullif(btrim(p ->> 'Total'), '')::numeric, 0), 0);
    v_dep numeric := round(coalesce(nullif(btrim(p ->> 'DepStock'), '')::numeric, 0), 0);
    v_residual numeric := round(coalesce(nullif(btrim(p ->> 'MaxPricePaper'), '')::numeric, 0), 0);
    v_status integer := (p ->> 'RNInventory')::integer;
    v_active text;
    v_start text;
    v_end text;
    v_complete integer;
    v_counter integer;
    v_head integer;
    v_asset integer;
    v_thread integer;
    v_held text;
    v_number integer;
    v_import varchar := CASE WHEN v_new THEN nullif(btrim(p ->> 'ImportKey'), '') END;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 3524 ELSE 3525 END);
    IF v_import IS NOT NULL THEN
        -- A second importer of the row waits for the first and then sees its asset.
        PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_detailasset.importkey:' || v_import));
        IF EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.ImportKey = v_import) THEN
            RAISE EXCEPTION '%', 'این ردیف پیش از این وارد شده است.' USING ERRCODE = 'TV002';
        END IF;
    END IF;
    SELECT s.AssStabilizationDate INTO v_stab FROM Main.Tbl_SystemManager s WHERE s.Company = v_company;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_stab) THEN
        RAISE EXCEPTION '%', 'تاریخ آخرین محاسبه استهلاک شرکت تعریف نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new THEN
        SELECT d.DRecNo INTO v_asset FROM Tbl_Ass_DetailAsset d
          JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_company AND h.RecNo = (p ->> 'RecNo')::integer AND h.IndexDocument = 3500
           AND d.DRecNo = (p ->> 'DRecNo')::integer
           FOR UPDATE OF h;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('ass.document', v_company, ARRAY[p ->> 'RecNo'], p_version);
        v_held := dbo.Fun_Ass_AssetHeld(v_company, v_asset);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_group := dbo.Fun_Ass_CheckPlacement(v_company, p, 'لطفا ');
    SELECT * INTO v_rule FROM Tbl_Ass_DefineDepreciation r WHERE r.Company = v_company AND r.RecNo = v_group.RNDep;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceCostCenter l
                     JOIN Tbl_Ass_ResponsibleAsset r ON r.Company = l.Company AND r.RNPlaceCost = l.RecNo
                    WHERE l.Company = v_company AND l.RNPlcAss = (p ->> 'RNPlace')::integer
                      AND r.RNFormal = (p ->> 'RNResponsible')::integer) THEN
        RAISE EXCEPTION '%', 'لطفا جمعدار را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF (p ->> 'RNGranteePersona') IS NULL AND (p ->> 'RNGranteeCompany') IS NULL THEN
        RAISE EXCEPTION '%', 'لطفا تحویل گیرنده را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF v_status IS NULL OR v_status NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION '%', 'لطفا وضعیت دارایی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce((p ->> 'NoDeliver')::integer, 0) NOT IN (1, 2, 4) THEN
        RAISE EXCEPTION '%', 'لطفاروش ایجاد را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF (p ->> 'RNProject') IS NULL THEN
        RAISE EXCEPTION '%', 'لطفا فعالیت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(p ->> 'NameAsset', '')) = '' THEN
        RAISE EXCEPTION '%', 'لطفا عنوان دارایی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Plaque, t.SecPlaque INTO v_plaque, v_sec FROM dbo.Fun_Ass_TypedPlaques(v_company, v_plaque, v_sec, 'لطفا ') t;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_buy) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ خرید را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_exploit AND NOT dbo.Fun_Main_ValidSolarDate(v_exploit_date) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ بهره برداری را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_exploit AND v_exploit_date < v_buy THEN
        RAISE EXCEPTION '%', 'تاریخ خرید باید قبل از تاریخ بهره برداری باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_exploit AND v_calc <> '' AND NOT dbo.Fun_Main_ValidSolarDate(v_calc) THEN
        RAISE EXCEPTION '%', 'تاریخ محاسبه استهلاک نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    -- An asset in use before the system was in use by the establishment date; one put into use later comes
    -- through the window of assets before use (PutIntoUse, under its right).
    IF v_exploit AND v_exploit_date > v_stab THEN
        IF coalesce((p ->> 'PutIntoUse')::boolean, false) THEN
            PERFORM Clr.SP_RequireRight(3690);
        ELSE
            RAISE EXCEPTION '%', 'تاریخ بهره برداری باید قبل از تاریخ استقرار باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_stab < v_buy THEN
        RAISE EXCEPTION '%', 'تاریخ خرید باید قبل از تاریخ استقرار باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_total - v_dep < 0 OR v_dep < 0 THEN
        RAISE EXCEPTION '%', 'ارزش دفتری نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_total <= 0 THEN
        RAISE EXCEPTION '%', 'لطفا قیمت تمام شده را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF v_rule.StyleDep = 2 AND v_residual < 1000 THEN
        RAISE EXCEPTION '%', 'لطفا ارزش دفتری را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_rule.StyleDep = 1 AND v_residual < 1 THEN
        RAISE EXCEPTION '%', 'لطفا سقف ارزش دفتری را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_residual > v_total - v_dep THEN
        RAISE EXCEPTION '%', 'ارزش اسقاط باید کمتر از ارزش دفتری باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_status = 2 AND v_residual <= 1 THEN
        RAISE EXCEPTION '%', 'سقف ارزش اسقاط باید  بزرگتر از "1" باشد!' USING ERRCODE = 'check_violation';
    END IF;
    -- The first day depreciated here: the day after the establishment date when the calculation date is
    -- earlier (the depreciation before lies outside the system).
    v_active := CASE WHEN NOT dbo.Fun_Main_ValidSolarDate(v_calc) THEN ''
                     WHEN v_stab > v_calc THEN dbo.Fun_Ass_DayAfter(v_stab) ELSE v_calc END;
    v_start := CASE WHEN v_rule.StyleDep IN (1, 2) THEN v_active ELSE '' END;
    v_end := CASE WHEN v_start <> '' THEN dbo.Fun_Ass_CompleteDate(
                      v_rule.StyleDep, v_rule.Value, v_calc, v_total, v_residual,
                      (SELECT f.EndFiscalYear FROM Tbl_Main_DefineFiscalYear f
                        WHERE f.Company = v_company AND f.StartFiscalYear = p ->> 'FiscalYear')) ELSE '' END;
    v_complete := CASE WHEN v_end = '' THEN 0 ELSE dbo.Fun_Ass_DayCount(v_calc, v_end) END;
    v_counter := CASE WHEN v_start = '' THEN 0 ELSE greatest(dbo.Fun_Ass_DayCount(v_calc, v_start) - 1, 0) END;

    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_plaqueclaim'));
    IF v_set.StylePlaque > 1 AND v_plaque IS NULL THEN
        v_plaque := dbo.Fun_Ass_NextPlaque(v_company, 1, v_set.StylePlaque, v_group.RecNo, v_set.LenPlaque, NULL);
    END IF;
    IF v_set.StyleSecPlaque > 1 AND v_sec IS NULL THEN
        v_sec := dbo.Fun_Ass_NextPlaque(v_company, 2, v_set.StyleSecPlaque, v_group.RecNo, v_set.LenSecPlaque, NULL);
    END IF;
    IF v_plaque IS NULL OR length(v_plaque) > v_set.LenPlaque THEN
        RAISE EXCEPTION '%', 'طول پلاک اصلی بیشتر حد تعیین شده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF length(v_sec) > v_set.LenSecPlaque THEN
        RAISE EXCEPTION '%', 'طول پلاک فرعی بیشتر از حد تعیین شده است!' USING ERRCODE = 'check_violation';
    END IF;

    IF v_new THEN
        v_number := dbo.Fun_Ass_NextNumber(v_company, 'Tbl_Ass_HeadAsset', p ->> 'FiscalYear', 3500, NULL);
        v_head := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadAsset');
        INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, Qty)
        VALUES (v_company, v_head, p ->> 'FiscalYear', 3500, v_number, dbo.Fun_Ass_DayAfter(v_stab), 0);
        v_asset := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailAsset');
        INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, ImportKey)
        VALUES (v_company, v_asset, v_head, '', v_import);
        INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking)
        VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_AssetModify'), v_asset, 1);
        v_thread := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_CalcThread');
        INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, Ranking, RNParent, IndexDeActive, IndexImport)
        VALUES (v_company, v_thread, v_asset, 1, 0, 0, 1);
    ELSE
        v_head := (p ->> 'RecNo')::integer;
        SELECT t.RecNo INTO v_thread FROM Tbl_Ass_CalcThread t WHERE t.Company = v_company AND t.RefAsset = v_asset AND t.Ranking = 1;
    END IF;
    UPDATE Tbl_Ass_HeadAsset h
       SET DocumentDate = dbo.Fun_Ass_DayAfter(v_stab), RNInventory = v_status, NoDeliver = (p ->> 'NoDeliver')::integer,
           RNPersona = (p ->> 'RNPersona')::integer, RNCompany = (p ->> 'RNCompany')::integer,
           Tel = p ->> 'Tel', Address = p ->> 'Address',
           Qty = CASE WHEN coalesce(p ->> 'Qty', '') ~ '^[0-9]{1,9}$' THEN (p ->> 'Qty')::integer ELSE 0 END
     WHERE h.Company = v_company AND h.RecNo = v_head;
    UPDATE Tbl_Ass_DetailAsset d
       SET NameAsset = btrim(p ->> 'NameAsset'), ReceiptDate = v_buy, ExploitDate = v_exploit_date,
           IsExploit = v_exploit::integer, BarCode = p ->> 'BarCode', CalculationDate = v_calc, Total = v_total,
           DepStock = v_dep, PricePaper = v_total - v_dep, MaxPricePaper = v_residual
     WHERE d.Company = v_company AND d.DRecNo = v_asset;
    UPDATE Tbl_Ass_AssetModify m
       SET ActiveDate = v_active, RNGroup = v_group.RecNo, Value = v_rule.Value, RNPlace = (p ->> 'RNPlace')::integer,
           RNCostCenter = (p ->> 'RNCostCenter')::integer, RNProject = (p ->> 'RNProject')::integer,
           RNResponsible = (p ->> 'RNResponsible')::integer, RNGranteePersona = (p ->> 'RNGranteePersona')::integer,
           RNGranteeCompany = (p ->> 'RNGranteeCompany')::integer, NoPlaque = v_plaque, NoSecPlaque = v_sec
     WHERE m.Company = v_company AND m.RefRecNo = v_asset AND m.Ranking = 1;
    UPDATE Tbl_Ass_CalcThread t
       SET StartDate = v_start, EndDate = v_end, CompleteDate = v_end, CompleteDay = v_complete,
           DaysRemain = v_complete, CounterDay = v_counter, Total = v_total, DepStock = v_dep,
           PricePaper = v_total - v_dep, MaxPricePaper = v_residual, OpenDepStock = v_dep,
           OpenPricePaper = v_total - v_dep, OpenCounterDay = v_counter
     WHERE t.Company = v_company AND t.RecNo = v_thread;
    -- The opening calculation row carries what was depreciated before; none for a rule without a method.
    DELETE FROM Tbl_Ass_CalcAsset c WHERE c.Company = v_company AND c.RNThread = v_thread;
    IF v_rule.StyleDep IN (1, 2) THEN
        INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, IndexKind, Date, Year, Month, DepStock,
                                       Total, SumDepStock, PricePaper)
        VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_CalcAsset'), v_thread, 1, 10, v_start,
                CASE WHEN substr(v_calc, 1, 4) ~ '^[0-9]{4}$' THEN substr(v_calc, 1, 4)::integer ELSE 0 END,
                CASE WHEN substr(v_calc, 6, 2) ~ '^[0-9]{2}$' THEN substr(v_calc, 6, 2)::integer ELSE 0 END,
                v_dep, v_total, v_dep, v_total - v_dep);
    END IF;
    RecNo := v_head;
    DRecNo := v_asset;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveEstablishment(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveEstablishment(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveEstablishment IS
    'Saves an establishment of an existing asset with its state row, thread and opening calculation row, all or nothing, with every check of the establishment window. Called by fAssSaveEstablishment (the window, its import and headless callers).';

