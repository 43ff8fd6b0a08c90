-- Saves one acquisition line (kinds 3501-3504), all or nothing, for the window and for every caller that
-- drives it without one: a new line (RecNo 0) writes its header and, for each of its Qty assets, the asset,
-- its first state row and its first thread; an edited line changes its header, the asset DRecNo and that
-- asset's first state row. The kind's new or edit right; an asset that depreciation, a voucher or a later
-- operation holds is not changed (dbo.Fun_Ass_AssetHeld). The number is typed or, where the kind's
-- numbering base says so (or there is none), the next of the kind in the fiscal year under the series'
-- lock. Plaques are typed (style 1: the further assets take the next free numbers) or numbered, under the
-- company's plaque lock; the claim table refuses one that another asset holds. p is the line as JSON.
-- p_version: the version of the document ('ass.document', its assets included) its window read; a stored
-- one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveAcquisition(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveAcquisition(p jsonb, p_version bigint DEFAULT NULL, OUT RecNo integer,
                                                     OUT DocumentNo integer, OUT DRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_kind integer := (p ->> 'IndexDocument')::integer;
    v_rights record := dbo.Fun_Ass_KindRights(v_kind);
    v_set record := dbo.Fun_Ass_Settings(v_company);
    v_new boolean := coalesce((p ->> 'RecNo')::integer, 0) = 0;
    v_fiscal text := p ->> 'FiscalYear';
    v_year record;
    v_head Tbl_Ass_HeadAsset;
    v_qty integer := coalesce((p ->> 'Qty')::integer, 0);
    v_date text := p ->> 'DocumentDate';
    v_receipt text := p ->> 'ReceiptDate';
    v_exploit boolean := coalesce((p ->> 'IsExploit')::integer, 0) = 1;
    v_group Tbl_Ass_SpeciesAsset;
    v_plaque text := nullif(btrim(coalesce(p ->> 'NoPlaque', '')), '');
    v_sec text := nullif(btrim(coalesce(p ->> 'NoSecPlaque', '')), '');
    v_held text;
    v_keys integer;
    v_asset integer;
    v_row record;
    v_left numeric;
    v_taken integer;
BEGIN
    PERFORM dbo.SP_Ass_RequireKindRight(v_rights.RightNew, v_rights.RightEdit, v_new, 'acquisition', v_kind);
    v_year := dbo.Fun_Ass_FiscalYear(v_company, v_fiscal);
    IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'تاریخ رسید را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_new AND v_qty < 1 THEN
        RAISE EXCEPTION '%', 'تعداد را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    v_group := dbo.Fun_Ass_CheckPlacement(v_company, p, '');
    IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceCostCenter l
                     JOIN Tbl_Ass_ResponsibleAsset r ON r.Company = l.Company AND r.RNPlaceCost = l.RecNo
                    WHERE l.Company = v_company AND l.RNPlcAss = (p ->> 'RNPlace')::integer
                      AND l.RNCostCenter = (p ->> 'RNCostCenter')::integer AND r.RNFormal = (p ->> 'RNResponsible')::integer) THEN
        RAISE EXCEPTION '%', 'جمعدار را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF (p ->> 'RNProject') IS NULL THEN
        RAISE EXCEPTION '%', 'فعالیت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF (p ->> 'RNGranteePersona') IS NULL AND (p ->> 'RNGranteeCompany') IS NULL THEN
        RAISE EXCEPTION '%', 'تحویل گیرنده را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(p ->> 'NameAsset', '')) = '' THEN
        RAISE EXCEPTION '%', 'عنوان دارایی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(v_receipt) THEN
        RAISE EXCEPTION '%', 'تاریخ رسید دارایی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_receipt < v_year.StartFiscalYear OR v_receipt > v_year.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'تاریخ با سال مالی مطابقت ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_exploit AND (NOT dbo.Fun_Main_ValidSolarDate(p ->> 'ExploitDate')
                      OR NOT dbo.Fun_Main_ValidSolarDate(p ->> 'CalculationDate')) THEN
        RAISE EXCEPTION '%', 'تاریخ بهره برداری را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_exploit AND v_kind <> 3504 AND v_receipt > p ->> 'ExploitDate' THEN
        RAISE EXCEPTION '%', 'تاریخ بهره برداری باید بزرگتر از تاریخ رسید باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Plaque, t.SecPlaque INTO v_plaque, v_sec FROM dbo.Fun_Ass_TypedPlaques(v_company, v_plaque, v_sec, '') t;

    -- The header.
    IF v_new THEN
        v_head.DocumentNo := dbo.Fun_Ass_NextNumber(v_company, 'Tbl_Ass_HeadAsset', v_fiscal, v_kind,
                                                    (p ->> 'DocumentNo')::integer);
        v_head.RecNo := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_HeadAsset');
        INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, Qty)
        VALUES (v_company, v_head.RecNo, v_fiscal, v_kind, v_head.DocumentNo, v_date, v_qty);
    ELSE
        SELECT * INTO v_head FROM Tbl_Ass_HeadAsset h
         WHERE h.Company = v_company AND h.RecNo = (p ->> 'RecNo')::integer AND h.IndexDocument = v_kind FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'رسید وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('ass.document', v_company, ARRAY[v_head.RecNo::text], p_version);
        v_asset := (p ->> 'DRecNo')::integer;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.DRecNo = v_asset
                          AND d.RefRecNo = v_head.RecNo) THEN
            RAISE EXCEPTION '%', 'دارایی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        v_held := dbo.Fun_Ass_AssetHeld(v_company, v_asset);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
        IF (p ->> 'DocumentNo')::integer IS DISTINCT FROM v_head.DocumentNo THEN
            v_head.DocumentNo := (p ->> 'DocumentNo')::integer;
            PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Ass_HeadAsset.DocumentNo', v_fiscal || '|' || v_kind);
        END IF;
        UPDATE Tbl_Ass_HeadAsset h SET DocumentNo = v_head.DocumentNo, DocumentDate = v_date
         WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
        v_qty := 1;
    END IF;
    UPDATE Tbl_Ass_HeadAsset h
       SET RNPersona = (p ->> 'RNPersona')::integer, RNCompany = (p ->> 'RNCompany')::integer,
           RNGroupFormal = (p ->> 'RNGroupFormal')::integer, RNObject = (p ->> 'RNObject')::integer,
           RNInventory = (p ->> 'RNInventory')::integer, NoDeliver = coalesce((p ->> 'NoDeliver')::integer, 0),
           RefCellar = (p ->> 'RefCellar')::integer
     WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;

    -- A receipt from a store takes units of a fixed-asset delivery row: the row is locked and what every
    -- line of either store kind took of it counted, so two users cannot both take its last unit. A new line
    -- takes at most what is left; an edited line that moved to another row must fit in it.
    IF v_kind IN (3502, 3503) AND (p ->> 'RNInventory') IS NOT NULL THEN
        SELECT d.RNObject, d.DRNCellar, coalesce(d.Value, 0) AS Value, dh.DocumentNo, d.DDocumentDate INTO v_row
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument dh ON dh.Company = d.Company AND dh.RecNo = d.RefRecNo
         WHERE d.Company = v_company AND d.DRecNo = (p ->> 'RNInventory')::integer AND d.DIndexDocument = 1132
           FOR UPDATE OF d;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'ردیف حواله تحویل دارایی ثابت وجود ندارد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_receipt COLLATE "C" < v_row.DDocumentDate THEN
            RAISE EXCEPTION '%', 'تاریخ خرید نمی تواند از تاریخ تحویل کوچکترباشد' USING ERRCODE = 'check_violation';
        END IF;
        SELECT v_row.Value - coalesce(sum(h.Qty), 0) INTO v_left FROM Tbl_Ass_HeadAsset h
         WHERE h.Company = v_company AND h.RNInventory = (p ->> 'RNInventory')::integer
           AND h.IndexDocument IN (3502, 3503) AND h.RecNo <> v_head.RecNo;
        IF v_new THEN
            v_qty := least(v_qty, trunc(v_left)::integer);
        ELSE
            SELECT h.Qty INTO v_taken FROM Tbl_Ass_HeadAsset h WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
        END IF;
        IF v_qty < 1 OR NOT v_new AND v_taken > v_left THEN
            RAISE EXCEPTION '%', 'مانده ردیف حواله برای این تعداد کافی نیست.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Ass_HeadAsset h
           SET RNObject = v_row.RNObject, RefCellar = v_row.DRNCellar, NoDeliver = v_row.DocumentNo,
               Qty = CASE WHEN v_new THEN v_qty ELSE h.Qty END
         WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
    ELSIF v_kind = 3502 THEN
        RAISE EXCEPTION '%', 'کالا را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;

    -- The assets, their first state rows and threads.
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_plaqueclaim'));
    IF v_new THEN
        v_keys := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_DetailAsset', v_qty);
    END IF;
    FOR i IN 1..v_qty LOOP
        IF v_new THEN
            v_asset := v_keys + i - 1;
        END IF;
        IF v_set.StylePlaque > 1 AND (v_plaque IS NULL OR i > 1) THEN
            v_plaque := dbo.Fun_Ass_NextPlaque(v_company, 1, v_set.StylePlaque, v_group.RecNo, v_set.LenPlaque, v_plaque);
        ELSIF i > 1 THEN
            v_plaque := dbo.Fun_Ass_NextPlaque(v_company, 1, 1, v_group.RecNo, v_set.LenPlaque, v_plaque);
        END IF;
        IF v_sec IS NOT NULL AND i > 1 OR v_set.StyleSecPlaque > 1 AND (v_sec IS NULL OR i > 1) THEN
            v_sec := dbo.Fun_Ass_NextPlaque(v_company, 2, v_set.StyleSecPlaque, v_group.RecNo, v_set.LenSecPlaque, v_sec);
        END IF;
        IF v_plaque IS NULL OR length(v_plaque) > v_set.LenPlaque THEN
            RAISE EXCEPTION '%', 'طول پلاک اصلی بیشتر حد تعیین شده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF length(v_sec) > v_set.LenSecPlaque THEN
            RAISE EXCEPTION '%', 'طول پلاک فرعی بیشتر از حد تعیین شده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF v_new THEN
            INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset) VALUES (v_company, v_asset, v_head.RecNo, '');
        END IF;
        UPDATE Tbl_Ass_DetailAsset d
           SET NameAsset = btrim(p ->> 'NameAsset'), ReceiptDate = v_receipt, IsExploit = v_exploit::integer,
               ExploitDate = CASE WHEN v_exploit THEN p ->> 'ExploitDate' ELSE '' END,
               CalculationDate = CASE WHEN v_exploit THEN p ->> 'CalculationDate' ELSE '' END,
               BarCode = p ->> 'BarCode'
         WHERE d.Company = v_company AND d.DRecNo = v_asset;
        IF v_new THEN
            INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking)
            VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_AssetModify'), v_asset, 1);
        END IF;
        UPDATE Tbl_Ass_AssetModify m
           SET ActiveDate = v_date, RNGroup = v_group.RecNo,
               Value = coalesce((p ->> 'Value')::integer,
                                (SELECT r.Value FROM Tbl_Ass_DefineDepreciation r WHERE r.Company = v_company AND r.RecNo = v_group.RNDep)),
               RNPlace = (p ->> 'RNPlace')::integer, RNCostCenter = (p ->> 'RNCostCenter')::integer,
               RNGRoupCostFormal = (p ->> 'RNGroupCostFormal')::integer, RNProject = (p ->> 'RNProject')::integer,
               RNGroupProjectFormal = (p ->> 'RNGroupProjectFormal')::integer,
               RNResponsible = (p ->> 'RNResponsible')::integer, RNGranteePersona = (p ->> 'RNGranteePersona')::integer,
               RNGranteeCompany = (p ->> 'RNGranteeCompany')::integer, NoPlaque = v_plaque, NoSecPlaque = v_sec
         WHERE m.Company = v_company AND m.RefRecNo = v_asset AND m.Ranking = 1;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t WHERE t.Company = v_company AND t.RefAsset = v_asset AND t.Ranking = 1) THEN
            INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, Ranking, RNParent, IndexDeActive, IndexImport)
            VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_CalcThread'), v_asset, 1, 0, 0,
                    v_rights.IndexImport);
        END IF;
        IF i = 1 THEN
            DRecNo := v_asset;
        END IF;
    END LOOP;
    RecNo := v_head.RecNo;
    DocumentNo := v_head.DocumentNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveAcquisition(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveAcquisition(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveAcquisition IS
    'Saves an acquisition line with its assets, state rows and first threads, all or nothing, under the kind''s rights, numbering and plaque locks. Called by AssAcquisition::fSave (the acquisition window and its headless callers).';
