-- Saves a price change of one asset (kind 3543), all or nothing, for the window and every caller without
-- one. p: RecNo (0 new), FiscalYear, DocumentNo (typed where the numbering asks it), DocumentDate,
-- OperativeDate (a month's first day), IndexStatus (1 renewal with a new life, 2 renewal with the old
-- life, 3 public revaluation, 4 private revaluation, 5 decrease), Price (above 0; a decrease as a positive
-- amount), NewValue (the new rate of kinds 1, 3 and 4), RNAsset, FullDes. The new threads' life is the
-- server's (a life the caller sends is not read): kinds 2 and 4 keep the old thread's end; kinds 1 and 3
-- end by the rule of the asset's group (dbo.Fun_Ass_CompleteDate from the effective date: straight line
-- the new rate in years, declining the rule's percent walked from the change amount); CompleteDay the
-- days from the effective date to the end, both included.
-- It adds the asset's next state row; kinds 1-3 end the active threads on the day before and start a new
-- one from each; kind 4 adds one thread beside them; every new thread's book value is the change amount,
-- so that the monthly run depreciates it over its life; kind 5 writes no thread, so the depreciation run,
-- which works on threads, goes on at the former cost, and only the posting carries the decrease. An
-- edited change first takes back what it did. p_version: the version of the change ('ass.modify', its asset
-- row included) its window read; a stored one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SavePriceChange(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SavePriceChange(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                     OUT DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_fiscal text := p ->> 'FiscalYear';
    v_date text := p ->> 'DocumentDate';
    v_eff text := p ->> 'OperativeDate';
    v_kind integer := (p ->> 'IndexStatus')::integer;
    v_price numeric := round(coalesce((p ->> 'Price')::numeric, 0), 0);
    v_rate integer := coalesce((p ->> 'NewValue')::integer, 0);
    v_old Tbl_Ass_HeadModify;
    v_asset Tbl_Ass_DetailAsset;
    v_state Tbl_Ass_AssetModify;
    v_pos record;
    v_head integer;
    v_number integer;
    v_dayno integer;
    v_state_key integer;
    v_thread Tbl_Ass_CalcThread;
    v_rank integer;
    v_held text;
    v_book numeric;
    v_rule Tbl_Ass_DefineDepreciation;
    v_end text;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 3578 ELSE 3579 END);
    PERFORM dbo.Fun_Ass_FiscalYear(v_company, v_fiscal);
    IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ رسید را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_eff) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ موثر را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF substr(v_eff, 9, 2) <> '01' THEN
        RAISE EXCEPTION '%', 'تاریخ موثر باید از اول ماه باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind IS NULL OR v_kind NOT BETWEEN 1 AND 5 THEN
        RAISE EXCEPTION '%', 'لطفا نوع اصلاح را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Ass_HeadModify m
         WHERE m.Company = v_company AND m.RecNo = (p ->> 'RecNo')::integer AND m.IndexDocument = 3543 FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('ass.modify', v_company, ARRAY[v_old.RecNo::text], p_version);
        IF v_old.IndexStatus <> v_kind THEN
            RAISE EXCEPTION '%', 'نوع اصلاح سند ثبت شده تغییر نمی کند.' USING ERRCODE = 'check_violation';
        END IF;
        v_held := dbo.Fun_Ass_PriceChangeHeld(v_company, v_old.RecNo);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
        PERFORM dbo.SP_Ass_UndoPriceChange(v_company, v_old.RecNo);
    END IF;
    SELECT * INTO v_asset FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = (p ->> 'RNAsset')::integer FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'لطفا پلاک دارایی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_price <= 0 THEN
        RAISE EXCEPTION '%', 'لطفا مبلغ اصلاحی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind IN (1, 3, 4) AND v_rate <= 0 THEN
        RAISE EXCEPTION '%', 'لطفا نرخ جدید را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    v_pos := dbo.Fun_Ass_Pos(v_company, v_asset.DRecNo, 0);
    IF v_pos.Kind NOT BETWEEN 3500 AND 3506 OR v_pos.OperativeDate >= v_eff THEN
        RAISE EXCEPTION '%', format('دارایی "%s" در این تاریخ در بهره برداری نیست.', v_asset.NameAsset)
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Ass_RefuseDepreciated(v_company, v_asset.DRecNo, v_asset.NameAsset, v_eff);
    IF v_kind = 5 THEN
        SELECT t.PricePaper INTO v_book FROM Tbl_Ass_CalcThread t
         WHERE t.Company = v_company AND t.RefAsset = v_asset.DRecNo ORDER BY t.Ranking DESC LIMIT 1;
        IF v_price > coalesce(v_book, 0) THEN
            RAISE EXCEPTION '%', 'مبلغ اصلاحی بیشتر از ارزش دارایی است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_new THEN
        v_number := dbo.Fun_Ass_NextNumber(v_company, 'Tbl_Ass_HeadModify', v_fiscal, 3543, (p ->> 'DocumentNo')::integer);
        v_head := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadModify');
    ELSE
        v_head := v_old.RecNo;
        v_number := coalesce((p ->> 'DocumentNo')::integer, v_old.DocumentNo);
    END IF;
    IF v_new OR v_old.OperativeDate IS DISTINCT FROM v_eff THEN
        v_dayno := dbo.Fun_Ass_NextDayNo(v_company, v_eff, 0, v_head);
    ELSE
        v_dayno := v_old.DayNo;
    END IF;
    IF v_new THEN
        INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,
                                        OperativeDate, DayNo, IndexStatus, Price)
        VALUES (v_company, v_head, v_fiscal, 3543, v_number, v_date, v_eff, v_dayno, v_kind, v_price);
    END IF;
    UPDATE Tbl_Ass_HeadModify m
       SET DocumentNo = v_number, DocumentDate = v_date, OperativeDate = v_eff, DayNo = v_dayno, IndexStatus = v_kind,
           Price = v_price, RialCentDiscount = round(v_price * m.CentDiscount / 100, 0),
           Total = v_price - m.RialDiscount - round(v_price * m.CentDiscount / 100, 0) + m.PriceFix + m.PriceOther,
           NewValue = CASE WHEN v_kind IN (1, 3, 4) THEN v_rate END, FullDes = p ->> 'FullDes',
           IssuantID = v_actor.UserID
     WHERE m.Company = v_company AND m.RecNo = v_head;

    -- The next state row, a copy of the last with the new rate.
    SELECT * INTO v_state FROM Tbl_Ass_AssetModify m WHERE m.Company = v_company AND m.RefRecNo = v_asset.DRecNo
     ORDER BY m.Ranking DESC LIMIT 1;
    v_state_key := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_AssetModify');
    INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, RefModify, ActiveDate, RNGroup, Value, RNPlace,
                                     RNCostCenter, RNGRoupCostFormal, RNProject, RNGroupProjectFormal, RNResponsible,
                                     RNGranteePersona, RNGranteeCompany, NoPlaque, NoSecPlaque)
    VALUES (v_company, v_state_key, v_asset.DRecNo, v_state.Ranking + 1, v_head, v_eff, v_state.RNGroup,
            CASE WHEN v_kind IN (1, 3, 4) THEN v_rate ELSE v_state.Value END, v_state.RNPlace, v_state.RNCostCenter,
            v_state.RNGRoupCostFormal, v_state.RNProject, v_state.RNGroupProjectFormal, v_state.RNResponsible,
            v_state.RNGranteePersona, v_state.RNGranteeCompany, v_state.NoPlaque, v_state.NoSecPlaque);
    INSERT INTO Tbl_Ass_DetailModify (Company, RecNo, RefRecNo, RNAsset, NRNAsset, Des)
    VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailModify'), v_head, v_asset.DRecNo, v_state_key, '');

    IF v_kind BETWEEN 1 AND 4 THEN
        SELECT r.* INTO v_rule FROM Tbl_Ass_SpeciesAsset g JOIN Tbl_Ass_DefineDepreciation r
            ON r.Company = g.Company AND r.RecNo = g.RNDep WHERE g.Company = v_company AND g.RecNo = v_state.RNGroup;
        v_end := dbo.Fun_Ass_CompleteDate(v_rule.StyleDep, CASE WHEN v_rule.StyleDep = 1 THEN v_rate ELSE v_rule.Value END,
                                          v_eff, v_price, v_asset.MaxPricePaper,
                                          (SELECT f.EndFiscalYear FROM Tbl_Main_DefineFiscalYear f
                                            WHERE f.Company = v_company AND f.StartFiscalYear = v_fiscal));
        SELECT coalesce(max(t.Ranking), 0) INTO v_rank FROM Tbl_Ass_CalcThread t WHERE t.Company = v_company AND t.RefAsset = v_asset.DRecNo;
        FOR v_thread IN SELECT * FROM Tbl_Ass_CalcThread t
                         WHERE t.Company = v_company AND t.RefAsset = v_asset.DRecNo AND coalesce(t.IndexDeActive, 0) = 0
                           AND coalesce(t.RNDeActive, 0) = 0 AND t.RefModify IS DISTINCT FROM v_head
                         ORDER BY t.Ranking LOOP
            v_rank := v_rank + 1;
            INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, RefModify, IndexImport, Ranking, IndexDeActive,
                                            RNDeActive, Total, NewTotal, DepStock, PricePaper, MaxPricePaper, StartDate,
                                            EndDate, CompleteDate, CompleteDay, DaysRemain, CounterDay, RNParent,
                                            OpenPricePaper)
            SELECT v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_CalcThread'), v_asset.DRecNo, v_head,
                    CASE v_kind WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 THEN 7 ELSE 8 END, v_rank, 0, 0, v_price, 0, 0,
                    v_price, coalesce(v_asset.MaxPricePaper, 0), v_eff,
                    l.EndDate, l.EndDate, l.Days, l.Days, 0, CASE WHEN v_kind = 4 THEN 0 ELSE v_thread.RecNo END,
                    v_price
               FROM (SELECT e.EndDate, CASE WHEN e.EndDate = '' THEN 0 ELSE dbo.Fun_Ass_DayCount(v_eff, e.EndDate) END AS Days
                       FROM (SELECT CASE WHEN v_kind IN (2, 4) THEN coalesce(v_thread.EndDate, '')
                                         WHEN v_rule.StyleDep IN (1, 2) THEN v_end ELSE '' END AS EndDate) e) l;
            IF v_kind = 4 THEN
                EXIT; -- one thread beside the first active one
            END IF;
            UPDATE Tbl_Ass_CalcThread t
               SET IndexDeActive = 2, EndedFromDeActive = t.RNDeActive, EndedFromDate = t.EndDate, RNDeActive = v_head,
                   EndDate = dbo.Fun_Ass_DayBefore(v_eff)
             WHERE t.Company = v_company AND t.RecNo = v_thread.RecNo;
        END LOOP;
    END IF;
    RecNo := v_head;
    DocumentNo := v_number;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SavePriceChange(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SavePriceChange(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SavePriceChange IS
    'Saves an asset price change with its state row and threads, taking back an earlier save of it first, under rights 3578 and 3579. Called by fAssSavePriceChange.';
