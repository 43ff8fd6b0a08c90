-- Saves a plaque change (3540), a change of depreciation rate and method (3541) or an internal transfer
-- (3542), all or nothing, for the window and every caller without one. p: RecNo (0 new), IndexDocument,
-- FiscalYear, DocumentNo (typed where the numbering asks it), DocumentDate, OperativeDate (3541: the
-- document date), FullDes, NRNGroup (3541), RNPlace, NRNPlace, NRNProject, NRNResponsible (3542; the
-- destination's cost centre is its place's first), Rows: [{RNAsset, NNoPlaque (3540 by hand), RNFormal
-- (3542: the recipient), Des}].
-- Each asset gets one new state row, a copy of its state at the effective date with the change: a new
-- plaque (typed, padded with zeros to the plaque length; or the next of the company's style, under the
-- plaque lock; a plaque another asset holds is refused), the new group with its rule's rate (decimals
-- kept), or the destination's place, cost centre, activity, custodian and recipient. A rate change to a
-- straight-line rule gives each thread still running the new rule's life, counted in solar years from
-- where its life began (dbo.Fun_Ass_CompleteDate), with its end and completion dates; the former life is
-- kept so that deleting the change gives it back (Tbl_Ass_ModifyThread). Where the life began is the
-- thread's completion date less its CompleteDay (its StartDate, but for an establishment calculated before
-- the establishment date); the new CompleteDay counts from there to the new CompleteDate, both included,
-- and is never fewer than the days depreciated already plus one. So a thread started 1405/01/01 moved from
-- a 3-year to a 5-year rule ends 1409/12/29 after 1826 days (1408 is a leap year). A change to a declining
-- rule leaves the life as it was: the run then depreciates by the rate and the last day takes the rest.
-- Tbl_Ass_DetailModify.RNAsset holds the asset's key for every kind. Refused: an
-- asset not in service at the date, used by a later operation, or depreciated from the date on. An edited
-- document first takes back what it did. p_version: the version of the document ('ass.modify', its asset
-- rows included) its window read; a stored one changed since is refused (SQLSTATE TV001). Result: the
-- header's key and number.
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveChange(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveChange(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                OUT DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_kind integer := (p ->> 'IndexDocument')::integer;
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_fiscal record;
    v_date text := p ->> 'DocumentDate';
    v_eff text;
    v_old Tbl_Ass_HeadModify;
    v_head integer;
    v_number integer;
    v_dayno integer;
    v_held text;
    v_group Tbl_Ass_SpeciesAsset;
    v_rule Tbl_Ass_DefineDepreciation;
    v_cc integer;
    v_ccgroup integer;
    v_prjgroup integer;
    v_set record := dbo.Fun_Ass_Settings(v_company);
    v_row record;
    v_asset Tbl_Ass_DetailAsset;
    v_state Tbl_Ass_AssetModify;
    v_pos record;
    v_plaque text;
    v_last text := '';
    v_key integer;
    v_seen integer[] := '{}';
BEGIN
    IF v_kind IS NULL OR v_kind NOT IN (3540, 3541, 3542) THEN
        RAISE EXCEPTION '%', 'نوع سند نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE v_kind WHEN 3540 THEN 3566 WHEN 3541 THEN 3574 ELSE 3570 END
                                + CASE WHEN v_new THEN 0 ELSE 1 END);
    v_fiscal := dbo.Fun_Ass_FiscalYear(v_company, p ->> 'FiscalYear');
    v_eff := CASE WHEN v_kind = 3541 THEN v_date ELSE p ->> 'OperativeDate' END;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ رسید را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_eff) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ موثر را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_date COLLATE "C" NOT BETWEEN v_fiscal.StartFiscalYear AND v_fiscal.EndFiscalYear
       OR v_eff COLLATE "C" NOT BETWEEN v_fiscal.StartFiscalYear AND v_fiscal.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind = 3541 THEN
        SELECT * INTO v_group FROM Tbl_Ass_SpeciesAsset g WHERE g.Company = v_company AND g.RecNo = (p ->> 'NRNGroup')::integer;
        SELECT * INTO v_rule FROM Tbl_Ass_DefineDepreciation r WHERE r.Company = v_company AND r.RecNo = v_group.RNDep;
        IF v_group.RecNo IS NULL OR v_group.Kind <> 2 OR v_rule.RecNo IS NULL THEN
            RAISE EXCEPTION '%', 'گروه دارایی نامعتبر است.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF v_kind = 3542 THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset pl WHERE pl.Company = v_company AND pl.RecNo = (p ->> 'NRNPlace')::integer
                          AND pl.Child <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset c WHERE c.Company = pl.Company
                                                               AND c.Child = pl.RecNo)) THEN
            RAISE EXCEPTION '%', 'محل استقرار مقصد مشخص نیست' USING ERRCODE = 'check_violation';
        END IF;
        SELECT pc.RNCostCenter, cc.RNGroupFormal INTO v_cc, v_ccgroup
          FROM Tbl_Ass_PlaceCostCenter pc JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = pc.Company AND cc.RecNo = pc.RNCostCenter
         WHERE pc.Company = v_company AND pc.RNPlcAss = (p ->> 'NRNPlace')::integer ORDER BY pc.RecNo LIMIT 1;
        IF v_cc IS NULL THEN
            RAISE EXCEPTION '%', 'مرکز هزینه مقصد مشخص نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_ResponsibleAsset r JOIN Tbl_Ass_PlaceCostCenter pc ON pc.Company = r.Company
                                     AND pc.RecNo = r.RNPlaceCost
                        WHERE r.Company = v_company AND pc.RNPlcAss = (p ->> 'NRNPlace')::integer
                          AND r.RNFormal = (p ->> 'NRNResponsible')::integer) THEN
            RAISE EXCEPTION '%', 'جمعدار مقصد مشخص نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF nullif((p ->> 'NRNProject')::integer, 0) IS NOT NULL THEN
            SELECT pr.RNGroupFormal INTO v_prjgroup FROM Tbl_Acc_DefineProject pr
             WHERE pr.Company = v_company AND pr.RecNo = (p ->> 'NRNProject')::integer AND pr.Active = 1;
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'فعالیت مقصد نامعتبر است' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    IF coalesce(jsonb_array_length(p -> 'Rows'), 0) = 0 THEN
        RAISE EXCEPTION '%', 'شماره پلاک را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Ass_HeadModify m
         WHERE m.Company = v_company AND m.RecNo = (p ->> 'RecNo')::integer AND m.IndexDocument = v_kind FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('ass.modify', v_company, ARRAY[v_old.RecNo::text], p_version);
        v_held := dbo.Fun_Ass_ChangeHeld(v_company, v_old.RecNo);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
        PERFORM dbo.SP_Ass_UndoChange(v_company, v_old.RecNo);
        v_head := v_old.RecNo;
        v_number := coalesce(nullif((p ->> 'DocumentNo')::integer, 0), v_old.DocumentNo);
    ELSE
        v_number := dbo.Fun_Ass_NextNumber(v_company, 'Tbl_Ass_HeadModify', v_fiscal.StartFiscalYear, v_kind,
                                           (p ->> 'DocumentNo')::integer);
        v_head := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadModify');
    END IF;
    IF v_new OR v_old.OperativeDate IS DISTINCT FROM v_eff THEN
        v_dayno := dbo.Fun_Ass_NextDayNo(v_company, v_eff, 0, v_head);
    ELSE
        v_dayno := v_old.DayNo;
    END IF;
    IF v_new THEN
        INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, OperativeDate, DayNo)
        VALUES (v_company, v_head, v_fiscal.StartFiscalYear, v_kind, v_number, v_date, v_eff, v_dayno);
    END IF;
    UPDATE Tbl_Ass_HeadModify m
       SET DocumentNo = v_number, DocumentDate = v_date, OperativeDate = v_eff, DayNo = v_dayno,
           FullDes = left(p ->> 'FullDes', 300), IssuantID = v_actor.UserID,
           NRNGroup = CASE WHEN v_kind = 3541 THEN v_group.RecNo END,
           RNPlace = CASE WHEN v_kind = 3542 THEN nullif((p ->> 'RNPlace')::integer, 0) END,
           NRNPlace = CASE WHEN v_kind = 3542 THEN (p ->> 'NRNPlace')::integer END,
           NRNCostCenter = CASE WHEN v_kind = 3542 THEN v_cc END,
           NRNProject = CASE WHEN v_kind = 3542 THEN nullif((p ->> 'NRNProject')::integer, 0) END,
           NRNResponsible = CASE WHEN v_kind = 3542 THEN (p ->> 'NRNResponsible')::integer END
     WHERE m.Company = v_company AND m.RecNo = v_head;
    IF v_kind = 3540 THEN
        PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_plaqueclaim'));
    END IF;

    FOR v_row IN SELECT (e ->> 'RNAsset')::integer AS Asset, e ->> 'NNoPlaque' AS NewPlaque,
                        nullif((e ->> 'RNFormal')::integer, 0) AS Recipient, left(e ->> 'Des', 300) AS Des
                   FROM jsonb_array_elements(p -> 'Rows') WITH ORDINALITY AS r(e, n) ORDER BY r.n
    LOOP
        SELECT * INTO v_asset FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = v_row.Asset FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'پلاک انتخاب شده صحیح نمی باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF v_asset.DRecNo = ANY (v_seen) THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در سند تکراری است.', v_asset.NameAsset) USING ERRCODE = 'check_violation';
        END IF;
        v_seen := v_seen || v_asset.DRecNo;
        v_pos := dbo.Fun_Ass_Pos(v_company, v_asset.DRecNo, 0);
        IF v_pos.Kind NOT BETWEEN 3500 AND 3506 OR v_pos.OperativeDate > v_eff THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در این تاریخ در بهره برداری نیست.', v_asset.NameAsset)
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_kind <> 3541 AND EXISTS (
               SELECT 1 FROM Tbl_Ass_DetailModify x JOIN Tbl_Ass_HeadModify m ON m.Company = x.Company AND m.RecNo = x.RefRecNo
                WHERE x.Company = v_company AND x.RNAsset = v_asset.DRecNo AND m.RecNo <> v_head
                  AND (m.OperativeDate, coalesce(m.DayNo, 0)) > (v_eff, v_dayno)) THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در عملیات بعدی استفاده شده است.', v_asset.NameAsset)
                USING ERRCODE = 'check_violation';
        END IF;
        PERFORM dbo.SP_Ass_RefuseDepreciated(v_company, v_asset.DRecNo, v_asset.NameAsset, v_eff);
        SELECT * INTO v_state FROM dbo.Fun_Ass_StateAt(v_company, v_asset.DRecNo, v_eff, v_head);
        IF v_kind = 3541 AND v_state.RNGroup = v_group.RecNo THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در گروه انتخابی است.', v_asset.NameAsset) USING ERRCODE = 'check_violation';
        END IF;
        IF v_kind = 3542 AND v_row.Recipient IS NULL THEN
            RAISE EXCEPTION '%', 'تحویل گیرنده را مشخص کنید.' USING ERRCODE = 'check_violation';
        END IF;
        v_plaque := v_state.NoPlaque;
        IF v_kind = 3540 THEN
            IF v_set.StylePlaque = 1 THEN
                IF coalesce(btrim(v_row.NewPlaque), '') = '' THEN
                    RAISE EXCEPTION '%', 'شماره پلاک جدید را وارد کنید.' USING ERRCODE = 'check_violation';
                END IF;
                IF replace(v_row.NewPlaque, ' ', '') !~ '^[0-9]{1,18}$' THEN
                    RAISE EXCEPTION '%', 'شماره پلاک نامعتبر انتخاب کردید' USING ERRCODE = 'check_violation';
                END IF;
                v_plaque := lpad(btrim(v_row.NewPlaque), greatest(v_set.LenPlaque, length(btrim(v_row.NewPlaque))), '0');
            ELSE
                v_plaque := dbo.Fun_Ass_NextPlaque(v_company, 1, v_set.StylePlaque, v_state.RNGroup, v_set.LenPlaque, v_last);
                v_last := v_plaque;
            END IF;
        END IF;
        v_key := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_AssetModify');
        INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, RefModify, ActiveDate, RNGroup, Value, RNPlace,
                                         RNCostCenter, RNGRoupCostFormal, RNProject, RNGroupProjectFormal, RNResponsible,
                                         RNGranteePersona, RNGranteeCompany, NoPlaque, NoSecPlaque)
        SELECT v_company, v_key, v_asset.DRecNo,
               (SELECT max(m.Ranking) FROM Tbl_Ass_AssetModify m WHERE m.Company = v_company AND m.RefRecNo = v_asset.DRecNo)
                   + CASE WHEN v_kind = 3542 THEN 2 ELSE 1 END,
               v_head, v_eff,
               CASE WHEN v_kind = 3541 THEN v_group.RecNo ELSE v_state.RNGroup END,
               CASE WHEN v_kind = 3541 THEN v_rule.Value ELSE v_state.Value END,
               CASE WHEN v_kind = 3542 THEN (p ->> 'NRNPlace')::integer ELSE v_state.RNPlace END,
               CASE WHEN v_kind = 3542 THEN v_cc ELSE v_state.RNCostCenter END,
               CASE WHEN v_kind = 3542 THEN v_ccgroup ELSE v_state.RNGRoupCostFormal END,
               CASE WHEN v_kind = 3542 THEN nullif((p ->> 'NRNProject')::integer, 0) ELSE v_state.RNProject END,
               CASE WHEN v_kind = 3542 THEN v_prjgroup ELSE v_state.RNGroupProjectFormal END,
               CASE WHEN v_kind = 3542 THEN (p ->> 'NRNResponsible')::integer ELSE v_state.RNResponsible END,
               CASE WHEN v_kind = 3542 THEN v_row.Recipient ELSE v_state.RNGranteePersona END,
               v_state.RNGranteeCompany, v_plaque, v_state.NoSecPlaque;
        INSERT INTO Tbl_Ass_DetailModify (Company, RecNo, RefRecNo, RNAsset, NRNAsset, Des)
        VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailModify'), v_head, v_asset.DRecNo, v_key,
                v_row.Des);

        -- A new straight-line life for the threads still running, counted as every life is: whole years
        -- from where the thread's life began (its completion date less its days, else its start), to the day
        -- before; never shorter than the days already depreciated.
        IF v_kind = 3541 AND v_rule.StyleDep = 1 THEN
            INSERT INTO Tbl_Ass_ModifyThread (Company, RefModify, RNThread, CompleteDay, DaysRemain, EndDate, CompleteDate)
            SELECT v_company, v_head, t.RecNo, t.CompleteDay, t.DaysRemain, t.EndDate, t.CompleteDate FROM Tbl_Ass_CalcThread t
             WHERE t.Company = v_company AND t.RefAsset = v_asset.DRecNo AND (t.EndDate = '' OR t.EndDate COLLATE "C" >= v_eff)
               AND t.PricePaper > t.MaxPricePaper;
            UPDATE Tbl_Ass_CalcThread t
               SET CompleteDay = n.Life, DaysRemain = n.Life - t.CounterDay, CompleteDate = n.Complete,
                   EndDate = CASE WHEN t.EndDate = '' OR t.EndDate = t.CompleteDate THEN n.Complete ELSE t.EndDate END
              FROM Tbl_Ass_ModifyThread k
              JOIN Tbl_Ass_CalcThread t2 ON t2.Company = k.Company AND t2.RecNo = k.RNThread
              CROSS JOIN LATERAL (SELECT CASE WHEN t2.CompleteDate <> '' AND t2.CompleteDay > 0
                                              THEN Clr.Fun_SolarAddDays(t2.CompleteDate, 1 - t2.CompleteDay)
                                              ELSE t2.StartDate END AS Origin) o
              CROSS JOIN LATERAL (SELECT greatest(t2.CounterDay + 1,
                                                  dbo.Fun_Ass_DayCount(o.Origin, dbo.Fun_Ass_CompleteDate(1, v_rule.Value, o.Origin,
                                                                                                          t2.Total, t2.MaxPricePaper, NULL))) AS Life) l
              CROSS JOIN LATERAL (SELECT l.Life, Clr.Fun_SolarAddDays(o.Origin, l.Life - 1) AS Complete) n
             WHERE k.Company = v_company AND k.RefModify = v_head AND t.Company = k.Company AND t.RecNo = k.RNThread
               AND t.RefAsset = v_asset.DRecNo;
        END IF;
    END LOOP;
    RecNo := v_head;
    DocumentNo := v_number;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveChange(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveChange(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveChange IS
    'Saves an asset plaque change, rate and method change or internal transfer with its state rows; the contract is in the file''s head. Called by the asset change windows.';
