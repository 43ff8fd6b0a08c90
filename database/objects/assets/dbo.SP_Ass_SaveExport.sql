-- Saves an exit or return (3505, 3506, 3520-3525) with its assets, all or nothing, for the window and
-- every caller without one. p: RecNo (0 new), IndexDocument, FiscalYear, DocumentNo (typed where the
-- kind's numbering asks it), DocumentDate, OperativeDate, FullDes, RefCellar (3525), Rows: [{RNAsset,
-- Total, CostSell (a deletion's sale and cost amounts, 3522 only, not negative), Des}], Info: {Name,
-- Email, Mobile, Tel, Des, Address} (3505, 3506, 3520, 3525).
-- Sales, deletions, transfers to a group company and donations (3521-3524) end their assets' active
-- threads on the day before the effective date; a transfer to the store (3525) opens a store period per
-- asset and a return from it (3506) closes the open ones on the day before; the others touch no thread.
-- An edited document first takes back what it did (dbo.SP_Ass_UndoExport). Each asset must stand where
-- the kind takes it from: 3505 out on a temporary exit, 3506 in the store, the others in service.
-- p_version: the version of the document ('ass.export', its assets and further information included) its
-- window read; a stored one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveExport(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveExport(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                OUT DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_kind integer := (p ->> 'IndexDocument')::integer;
    v_rights record := dbo.Fun_Ass_ExportRights(v_kind);
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_fiscal text := p ->> 'FiscalYear';
    v_date text := p ->> 'DocumentDate';
    v_eff text := p ->> 'OperativeDate';
    v_year record;
    v_old Tbl_Ass_HeadExport;
    v_head integer;
    v_number integer;
    v_dayno integer;
    v_row jsonb;
    v_asset Tbl_Ass_DetailAsset;
    v_pos record;
    v_detail integer;
    v_last integer;
    v_held text;
BEGIN
    PERFORM dbo.SP_Ass_RequireKindRight(v_rights.RightNew, v_rights.RightEdit, v_new, 'exit', v_kind);
    v_year := dbo.Fun_Ass_FiscalYear(v_company, v_fiscal);
    IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'تاریخ رسید نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_eff) THEN
        RAISE EXCEPTION '%', 'تاريخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_date NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear
       OR v_eff NOT BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_array_length(coalesce(p -> 'Rows', '[]')) = 0 THEN
        RAISE EXCEPTION '%', 'شماره پلاک را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_kind = 3525 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company
                                         AND c.RecNo = (p ->> 'RefCellar')::integer) THEN
        RAISE EXCEPTION '%', 'لطفا انبار را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_new THEN
        v_number := dbo.Fun_Ass_NextNumber(v_company, 'Tbl_Ass_HeadExport', v_fiscal, v_kind, (p ->> 'DocumentNo')::integer);
        v_head := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadExport');
    ELSE
        SELECT * INTO v_old FROM Tbl_Ass_HeadExport h
         WHERE h.Company = v_company AND h.RecNo = (p ->> 'RecNo')::integer AND h.IndexDocument = v_kind FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'رسید وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('ass.export', v_company, ARRAY[v_old.RecNo::text], p_version);
        v_held := dbo.Fun_Ass_ExportHeld(v_company, v_old.RecNo);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
        v_head := v_old.RecNo;
        v_number := coalesce((p ->> 'DocumentNo')::integer, v_old.DocumentNo);
        PERFORM dbo.SP_Ass_UndoExport(v_company, v_head);
    END IF;
    -- The order of the day's asset operations, exits and changes alike.
    IF v_new OR v_old.OperativeDate IS DISTINCT FROM v_eff THEN
        v_dayno := dbo.Fun_Ass_NextDayNo(v_company, v_eff, v_head, 0);
    ELSE
        v_dayno := v_old.DayNo;
    END IF;
    IF v_new THEN
        INSERT INTO Tbl_Ass_HeadExport (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,
                                        OperativeDate, DayNo, IssuantID)
        VALUES (v_company, v_head, v_fiscal, v_kind, v_number, v_date, v_eff, v_dayno, v_actor.UserID);
    END IF;
    UPDATE Tbl_Ass_HeadExport h
       SET DocumentNo = v_number, DocumentDate = v_date, OperativeDate = v_eff, DayNo = v_dayno,
           FullDes = p ->> 'FullDes', RefCellar = CASE WHEN v_kind = 3525 THEN (p ->> 'RefCellar')::integer END
     WHERE h.Company = v_company AND h.RecNo = v_head;
    DELETE FROM Tbl_Ass_DetailExport x WHERE x.Company = v_company AND x.RefRecNo = v_head;

    FOR v_row IN SELECT r FROM jsonb_array_elements(p -> 'Rows') AS r LOOP
        SELECT * INTO v_asset FROM Tbl_Ass_DetailAsset d
         WHERE d.Company = v_company AND d.DRecNo = (v_row ->> 'RNAsset')::integer FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'شماره پلاک را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        v_pos := dbo.Fun_Ass_Pos(v_company, v_asset.DRecNo, v_head);
        IF v_kind = 3505 AND v_pos.Kind <> 3520 OR v_kind = 3506 AND v_pos.Kind <> 3525
           OR v_kind NOT IN (3505, 3506) AND v_pos.Kind NOT BETWEEN 3500 AND 3506 THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در وضعیتی نیست که این سند بپذیرد.', v_asset.NameAsset)
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_pos.OperativeDate > v_eff THEN
            RAISE EXCEPTION '%', format('دارایی "%s" در عملیات بعدی استفاده شده است.', v_asset.NameAsset)
                USING ERRCODE = 'check_violation';
        END IF;
        PERFORM dbo.SP_Ass_RefuseDepreciated(v_company, v_asset.DRecNo, v_asset.NameAsset, v_eff);
        -- A deletion's cost and sale amounts: what the asset cost to remove and what its scrap fetched.
        IF v_kind = 3522 AND (coalesce((v_row ->> 'Total')::numeric, 0) < 0 OR coalesce((v_row ->> 'CostSell')::numeric, 0) < 0) THEN
            RAISE EXCEPTION '%', format('مبلغ دارایی "%s" نمی تواند منفی باشد.', v_asset.NameAsset) USING ERRCODE = 'check_violation';
        END IF;
        v_detail := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailExport');
        INSERT INTO Tbl_Ass_DetailExport (Company, RecNo, RefRecNo, RNAsset, Total, CostSell, Des)
        VALUES (v_company, v_detail, v_head, v_asset.DRecNo,
                CASE WHEN v_kind = 3522 THEN round(coalesce((v_row ->> 'Total')::numeric, 0), 0) ELSE 0 END,
                CASE WHEN v_kind = 3522 THEN round(coalesce((v_row ->> 'CostSell')::numeric, 0), 0) ELSE 0 END,
                v_row ->> 'Des');
        IF v_kind = 3525 THEN
            INSERT INTO Tbl_Ass_ProtectCellar (Company, RecNo, RefAsset, RefExport, StartDate)
            VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_ProtectCellar'), v_asset.DRecNo, v_detail, v_eff);
        END IF;
        IF v_kind BETWEEN 3521 AND 3524 THEN
            UPDATE Tbl_Ass_CalcThread t
               SET IndexDeActive = 1, EndedFromDeActive = t.RNDeActive, EndedFromDate = t.EndDate, RNDeActive = v_head,
                   EndDate = dbo.Fun_Ass_DayBefore(v_eff)
             WHERE t.Company = v_company AND t.RefAsset = v_asset.DRecNo AND coalesce(t.IndexDeActive, 0) = 0
               AND coalesce(t.RNDeActive, 0) = 0;
        END IF;
        v_last := v_detail;
    END LOOP;
    IF v_kind = 3506 THEN
        UPDATE Tbl_Ass_ProtectCellar c SET RefImport = v_last, EndDate = dbo.Fun_Ass_DayBefore(v_eff)
         WHERE c.Company = v_company AND c.RefImport IS NULL
           AND c.RefAsset IN (SELECT x.RNAsset FROM Tbl_Ass_DetailExport x WHERE x.Company = v_company AND x.RefRecNo = v_head);
    END IF;
    IF v_kind IN (3505, 3506, 3520, 3525) AND p ? 'Info' THEN
        INSERT INTO Tbl_Ass_InfoExport (Company, RecNo, Name, Email, Mobile, Tel, Des, Address)
        VALUES (v_company, v_head, p -> 'Info' ->> 'Name', p -> 'Info' ->> 'Email', p -> 'Info' ->> 'Mobile',
                p -> 'Info' ->> 'Tel', p -> 'Info' ->> 'Des', p -> 'Info' ->> 'Address')
        ON CONFLICT (Company, RecNo) DO UPDATE
           SET Name = EXCLUDED.Name, Email = EXCLUDED.Email, Mobile = EXCLUDED.Mobile, Tel = EXCLUDED.Tel,
               Des = EXCLUDED.Des, Address = EXCLUDED.Address;
    END IF;
    RecNo := v_head;
    DocumentNo := v_number;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveExport(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveExport(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveExport IS
    'Saves an asset exit or return with its rows, ending or restoring threads and opening or closing store periods, under the kind''s rights. Called by fAssSaveExport.';
