-- Saves a warehouse document, header and rows, in the caller's transaction: the checks of the whole document
-- and of every row, the number under its series' numbering lock and the day sequence, the header, the rows (keys
-- taken from the session's key blocks), the on-hand stock and the stock per attribute text, which move by delta, and the
-- rows' serials and special sets from the user's scratch serials and sets (Clr.SP_SaveRowSerials,
-- Clr.SP_SaveRowSpecials; a row's attribute text follows its attached values). Any refusal leaves nothing written.
--
-- p_header: the header's columns by name in any letter case (RecNo null or 0 for a new document; DocumentNo
--   0 or missing for the next number; IndexState the state the caller loaded). The installation role names
--   the company as Company; for a user the session gives company and user.
-- p_lines: the rows, each with the staging table's columns by name, in order; a stored row keeps its DRecNo,
--   stored rows not sent are deleted. Null: the session user's staging rows in Row order, whose new keys are
--   then written back into them.
-- Refusals: a header check raises "کد خطا:" + code + two blanks + message (codes of the save controller); a
-- row check, and a repeated row (Clr.Fun_FirstRepeatedRow), raises SQLSTATE TL001 with the message, the row's
-- position (from 1) as DETAIL and its code as HINT, as Main.SP_RaiseLineError does. Rights: the kind's insert
-- right for a new document (inside a work report's issue the report's right answers for its kinds), its edit
-- right for a stored one and, for another issuer's document, the group right to edit that issuer's documents
-- (Clr.Fun_IssuerAllowed), the warehouse's insert right; the stored state read again under the row lock; another
-- live session's edit lock refuses. A stored document past temporary keeps its number, date, warehouse and rows
-- (what a confirmed row holds, Clr.Fun_DetailDocumentFrozen), one past priced is not saved at all, and the
-- pricing basis stays while a row is priced: each refused with its message before anything is written, as the
-- state triggers refuse it for every other writer. The period-end kind (1160) is the year closing's only.
-- RefSale, the sale document a delivery note was issued for, is set only by the sale delivery.
-- A saving user with the kind's account-assignment right has the rows' counter accounts assigned after the
-- save (Clr.SP_AssignDocumentMoein).
-- Result: the document's RecNo.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDocument(jsonb, jsonb);
CREATE FUNCTION dbo.SP_Clr_SaveDocument(p_header jsonb, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record;
    v_company integer;
    v_user integer;
    v_kind integer := nullif(v_h ->> 'indexdocument', '')::integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean;
    v_rights Clr.Tbl_DocumentKindRights%ROWTYPE;
    v_set Tbl_Clr_SetupDocuments%ROWTYPE;
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_year record;
    v_numbering record;
    v_automatic boolean;
    v_given integer;
    v_number_due boolean;
    v_given_changed boolean;
    v_day_due boolean;
    v_staging boolean := p_lines IS NULL OR jsonb_typeof(p_lines) = 'null';
    v_count integer;
    v_lines integer;
    v_later integer[];
    v_key integer;
    v_bad record;
    v_text text;
    v_spared text;
    v_special_moves jsonb;
    v_stored_cellar integer[];
    v_stored_object integer[];
    v_stored_place integer[];
    v_stored_qty numeric[];
    v_negative_cellars integer[];
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    v_new := v_recno <= 0;

    SELECT * INTO v_rights FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = v_kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع سند انبار نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- A work report's issue (dbo.SP_Por_SaveDocInCellar) checked the report's own right for the new
    -- documents of its kinds it makes: that right answers for theirs.
    IF NOT (v_new AND v_kind IN (1004, 1005, 1006, 1008, 1010, 1085, 1121, 1127, 1136)
            AND Main.Fun_RuleSwitchedOff('Por.DailyReportDocuments')) THEN
        PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN v_rights.InsertRight ELSE v_rights.EditRight END);
    END IF;
    SELECT * INTO v_set FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = v_kind;

    h := jsonb_populate_record(NULL::Tbl_Clr_HeadDocument, v_h);
    h.Company := v_company;
    h.IndexDocument := v_kind;
    h.RNCellar := nullif(h.RNCellar, 0);
    h.RNFormal := nullif(h.RNFormal, 0);
    h.RNCostCenter := nullif(h.RNCostCenter, 0);
    h.RNProject := nullif(h.RNProject, 0);
    -- How the document is priced follows its kind and base, whatever the caller sent.
    h.AutoPrice := Clr.Fun_AutoPrice(v_company, v_kind, coalesce(h.IndexBase, 1000), h.AutoPrice);

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND OR v_old.IndexDocument <> v_kind THEN
            RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                USING ERRCODE = 'no_data_found';
        END IF;
        IF v_kind <> 1162 AND v_old.IndexState IS DISTINCT FROM coalesce(h.IndexState, v_old.IndexState) THEN
            RAISE EXCEPTION '%', 'کد خطا:6  وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد'
                USING ERRCODE = 'check_violation';
        END IF;
        IF Clr.Fun_EditLockHeld(v_company, v_recno, v_old.LockPid) THEN
            SELECT u.UserName INTO v_text FROM Tbl_Main_DefineUser u
             WHERE u.Company = v_company AND u.UserID = v_old.LockUserID;
            RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_text, '') || ' می باشد'
                USING ERRCODE = 'lock_not_available';
        END IF;
        IF NOT Clr.Fun_IssuerAllowed(v_company, v_user, v_old.IssuantID, 'Edit') THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    -- The sale document a note was issued for is named only by the sale window's delivery
    -- (Sal.SP_SaveDocSellar, Sal.SP_ServiceDocOutCellar), which switches 'Sal.Delivery' off for its call;
    -- any other save keeps what the stored document names.
    IF NOT Main.Fun_RuleSwitchedOff('Sal.Delivery') THEN
        h.RefSale := CASE WHEN v_new THEN NULL ELSE v_old.RefSale END;
    END IF;
    -- The period-end document is the year closing's own (dbo.SP_Clr_CloseYear), never typed by hand.
    IF v_kind = 1160 AND NOT Main.Fun_RuleSwitchedOff('Clr.CloseYear') THEN
        RAISE EXCEPTION 'امکان صدور سند پایان دوره توسط کاربر وجود ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A document past temporary is edit-locked as the window locks it: from 2 its number, date, warehouse
    -- and rows stay (a row it holds, Clr.Fun_DetailDocumentFrozen, is checked with the rows below), from 4 it
    -- is not saved at all. The rows' and headers' state triggers hold the same for every other writer.
    IF NOT v_new AND v_old.IndexState >= 2 AND v_kind <> 1162 THEN
        IF v_old.IndexState >= 4 THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_old.IndexState)
                || '" می باشد و قابل ویرایش نیست.' USING ERRCODE = 'check_violation';
        END IF;
        v_text := CASE WHEN h.FiscalYear IS DISTINCT FROM v_old.FiscalYear
                         OR h.DocumentDate IS DISTINCT FROM v_old.DocumentDate THEN 'تاریخ'
                       WHEN h.RNCellar IS DISTINCT FROM v_old.RNCellar THEN 'انبار'
                       WHEN coalesce(nullif(h.DocumentNo, 0), v_old.DocumentNo) IS DISTINCT FROM v_old.DocumentNo
                           THEN 'شماره سند' END;
        IF v_text IS NOT NULL THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_old.IndexState) || '" می باشد و '
                || v_text || ' آن قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        -- What the window does not send again stays as stored, and the pricing basis follows the stored base.
        h.IndexBase := v_old.IndexBase;
        h.System := v_old.System;
        h.AutoPrice := Clr.Fun_AutoPrice(v_company, v_kind, coalesce(h.IndexBase, 1000), h.AutoPrice);
    END IF;
    -- A stored surplus' or return's price type is set by its own step (Clr.SP_SetPriceMethod), not by a save.
    IF NOT v_new AND v_kind IN (1012, 1041, 1042, 1044) THEN
        h.AutoPrice := coalesce(v_old.AutoPrice, h.AutoPrice);
        h.PriceMethod := v_old.PriceMethod;
    ELSIF NOT v_new THEN
        h.PriceMethod := coalesce(h.PriceMethod, v_old.PriceMethod);
    END IF;
    IF NOT v_new AND (h.AutoPrice IS DISTINCT FROM v_old.AutoPrice OR h.PriceMethod IS DISTINCT FROM v_old.PriceMethod) THEN
        SELECT count(*) INTO v_count FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DIndexState >= 3;
        IF v_count > 0 THEN
            RAISE EXCEPTION '%', v_count || ' ردیف از اقلام این سند قیمت گذاری شده است، در صورت تمایل برای تغییر شرط'
                || ' قیمت گذاری برگشت از قیمت گذاری صورت پذیرد ' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- Date and fiscal year.
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(h.DocumentDate), false) THEN
        RAISE EXCEPTION '%', 'کد خطا:20  تاریخ وارد شده نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear;
    IF NOT FOUND OR h.DocumentDate < v_year.StartFiscalYear OR h.DocumentDate > v_year.EndFiscalYear THEN
        RAISE EXCEPTION '%', 'کد خطا:20  تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;

    -- A foreign-order document or purchase invoice of a company without any warehouse gets its services
    -- warehouse.
    IF v_kind IN (1167, 1168, 1169) AND h.RNCellar IS NULL THEN
        h.RNCellar := Clr.SP_ServicesCellar(v_company, v_user, v_set.KindCellar);
    END IF;
    -- Header fields the kind shows.
    IF btrim(coalesce(v_set.NameCellar, '')) <> '' AND h.RNCellar IS NULL THEN
        RAISE EXCEPTION '%', 'کد خطا:1  ' || v_set.NameCellar || ' وارد نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF h.RNCellar IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = h.RNCellar) THEN
            RAISE EXCEPTION '%', 'کد خطا:1  ' || coalesce(v_set.NameCellar, 'انبار') || ' وارد نشده است!'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') c WHERE c.RecNo = h.RNCellar) THEN
            RAISE EXCEPTION 'برای انبار انتخابی دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
        END IF;
        -- The warehouse is one of the kind's inventory kinds and of the sort the kind keeps its goods in:
        -- consignment receipts and returns of others' goods a consignment or own-server warehouse, transfers
        -- and the opening receipt any, other kinds an ordinary one. Held when the warehouse is chosen, so
        -- that a document the server made (a confirmation's automatic receipt) is saved again as it stands.
        IF v_old.RNCellar IS DISTINCT FROM h.RNCellar
           AND (NOT Clr.Fun_CellarInKinds(v_company, h.RNCellar, v_set.KindCellar)
                OR (v_kind NOT IN (1001, 1007, 1126)
                    AND ((v_kind IN (1085, 1006) AND NOT Clr.Fun_SpecialCellar(v_company, h.RNCellar))
                         OR (v_kind NOT IN (1085, 1006) AND EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                                                                     WHERE c.Company = v_company
                                                                       AND c.RecNo = h.RNCellar
                                                                       AND c.IsAmani <> 0))))) THEN
            RAISE EXCEPTION '%', 'کد خطا:1  ' || coalesce(v_set.NameCellar, 'انبار') || ' وارد نشده است!'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0' AND h.RNFormal IS NULL
       AND coalesce(v_set.RowFormal, 0) = 0 THEN
        RAISE EXCEPTION '%', 'کد خطا:2  ' || coalesce(v_set.NameFormal, '') || ' وارد نشده است!'
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_set.CostCenter, 0) = 1 AND h.RNCostCenter IS NULL AND coalesce(v_set.RowCostCenter, 0) = 0 THEN
        RAISE EXCEPTION '%', 'کد خطا:3  مرکز مسئولیت وارد نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_set.Project, 0) = 1 AND h.RNProject IS NULL AND coalesce(v_set.RowProject, 0) = 0 THEN
        RAISE EXCEPTION '%', 'کد خطا:4  فعالیت وارد نشده است!' USING ERRCODE = 'check_violation';
    END IF;

    -- The documents' tables analysed again once grown, before the rows' statements are planned: a new
    -- company's look-ups of rows by their base took an index the old statistics showed empty and read it
    -- whole for each key (bench_dailyreport's first run on a fresh server: 78 of a report's 207 ms).
    PERFORM Main.SP_AnalyzeGrownTables('{tbl_clr_headdocument,tbl_clr_detaildocument}');
    -- The rows, typed, with their quantities in both units.
    -- Two calls, not one choosing its argument, so that each keeps its plan across saves.
    IF v_staging THEN
        PERFORM Clr.SP_LoadLines(v_company, (SELECT coalesce(jsonb_agg(to_jsonb(t) ORDER BY t.Row, t.AutoNumber), '[]')
                                               FROM Tbl_Clr_TempExportation t
                                              WHERE t.Company = v_company AND t.UserID = v_user));
    ELSE
        PERFORM Clr.SP_LoadLines(v_company, p_lines);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    PERFORM Clr.SP_RowSpecialKeys(v_company, v_user);
    SELECT count(*) INTO v_lines FROM pg_temp.Tmp_Clr_Lines;
    IF v_lines = 0 THEN
        RAISE EXCEPTION '%', 'کد خطا:5  هیچ ردیف اطلاعاتی برای ثبت وجود ندارد!' USING ERRCODE = 'check_violation';
    END IF;

    -- The warehouse's closing and opening documents of the year.
    IF h.RNCellar IS NOT NULL AND v_kind <> 1160 AND EXISTS (
           SELECT 1 FROM Tbl_Clr_HeadDocument d
            WHERE d.Company = v_company AND d.IndexDocument = 1160 AND d.RNCellar = h.RNCellar
              AND d.FiscalYear = h.FiscalYear AND d.RecNo <> v_recno) THEN
        RAISE EXCEPTION '%', 'کد خطا:10  در سال مالی جاری انبار "'
            || (SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = h.RNCellar)
            || '" بسته شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A counted warehouse takes no document inside its count's date.
    IF v_new OR v_old.DocumentDate IS DISTINCT FROM h.DocumentDate OR v_old.RNCellar IS DISTINCT FROM h.RNCellar THEN
        PERFORM Clr.Sp_ControlDocumentsAfterDefineCountCellar(v_company, h.RNCellar, v_kind, h.DocumentDate);
    END IF;
    -- Where the company keeps items in places, goods move between the places of one warehouse too. (The
    -- settings' tests come first, apart: a sub-select in the same test would have it planned at every save.)
    IF coalesce(v_set.Cellar, 0) = 1 AND h.RNFormal IS NOT NULL AND h.RNFormal = h.RNCellar THEN
        IF coalesce((SELECT s.UpdateReplication FROM Main.Tbl_System s WHERE s.Company = v_company), 0) <> 1 THEN
            RAISE EXCEPTION '%', 'کد خطا:12  ' || coalesce(v_set.NameCellar, '') || ' و ' || coalesce(v_set.NameFormal, '')
                || ' نمی تواند یکی باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    -- A counterpart warehouse is one of the inventory kinds the kind names for it, when it is chosen.
    IF coalesce(v_set.Cellar, 0) = 1 AND h.RNFormal IS NOT NULL AND v_old.RNFormal IS DISTINCT FROM h.RNFormal
       AND NOT Clr.Fun_CellarInKinds(v_company, h.RNFormal, v_set.StateFormal) THEN
        RAISE EXCEPTION '%', 'کد خطا:2  ' || coalesce(v_set.NameFormal, '') || ' وارد نشده است!'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A transfer's two warehouses are of one sort, both special or both ordinary.
    IF v_kind IN (1007, 1126) AND coalesce(v_set.Cellar, 0) = 1 AND h.RNFormal IS NOT NULL AND h.RNCellar IS NOT NULL
       AND (v_old.RNCellar IS DISTINCT FROM h.RNCellar OR v_old.RNFormal IS DISTINCT FROM h.RNFormal)
       AND Clr.Fun_SpecialCellar(v_company, h.RNCellar) <> Clr.Fun_SpecialCellar(v_company, h.RNFormal) THEN
        RAISE EXCEPTION '%', 'کد خطا:2  ' || coalesce(v_set.NameFormal, '') || ' وارد نشده است!'
            USING ERRCODE = 'check_violation';
    END IF;
    -- Goods move between warehouses of one inventory kind, unless one of them takes every kind.
    IF coalesce(v_set.Cellar, 0) = 1 AND h.RNFormal IS NOT NULL AND h.RNCellar IS NOT NULL
       AND v_kind NOT IN (1010, 1011, 1129) AND coalesce(nullif(btrim(v_set.StateFormal), ''), '0') <> '0' THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind c
                          JOIN Tbl_Clr_DefineCellarKind k ON k.Company = c.Company AND k.RecNo = c.RefKind
                         WHERE c.Company = v_company AND c.RefCellar IN (h.RNCellar, h.RNFormal) AND k.IsAllCellar = 1)
           AND EXISTS ((SELECT c.RefKind FROM Tbl_Clr_CellarKind c WHERE c.Company = v_company AND c.RefCellar = h.RNCellar
                        EXCEPT SELECT c.RefKind FROM Tbl_Clr_CellarKind c WHERE c.Company = v_company AND c.RefCellar = h.RNFormal)
                       UNION ALL
                       (SELECT c.RefKind FROM Tbl_Clr_CellarKind c WHERE c.Company = v_company AND c.RefCellar = h.RNFormal
                        EXCEPT SELECT c.RefKind FROM Tbl_Clr_CellarKind c WHERE c.Company = v_company AND c.RefCellar = h.RNCellar)) THEN
            RAISE EXCEPTION '%', 'کد خطا:13  ' || coalesce(v_set.NameCellar, '') || ' و ' || coalesce(v_set.NameFormal, '')
                || ' باید از یک نوع باشند.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF h.RNCellar IS NOT NULL AND v_kind < 1161 AND coalesce(v_old.IndexState, 1) <= 1 THEN
        IF v_kind = 1001 THEN
            SELECT d.DocumentNo, d.DocumentDate, k.NameKind INTO v_bad
              FROM Tbl_Clr_HeadDocument d
              LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.IndexDocument
             WHERE d.Company = v_company AND d.RNCellar = h.RNCellar AND d.FiscalYear = h.FiscalYear
               AND d.IndexDocument <> 1001 AND d.RecNo <> v_recno
               AND (d.DocumentDate < h.DocumentDate
                    OR (d.DocumentDate = h.DocumentDate AND NOT v_new AND d.DayNo < v_old.DayNo))
             ORDER BY d.DocumentDate, d.DayNo LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION '%', 'کد خطا:14  تاریخ سند ابتدای دوره انبار باید اولین تاریخ سال جاری باشد.'
                    || ' سند ' || coalesce(v_bad.NameKind, '') || ' بشماره ' || v_bad.DocumentNo || ' به تاریخ '
                    || v_bad.DocumentDate || ' قبل از ابتدای دوره ثبت گردیده است' USING ERRCODE = 'check_violation';
            END IF;
        ELSIF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                       WHERE d.Company = v_company AND d.RNCellar = h.RNCellar AND d.FiscalYear = h.FiscalYear
                         AND d.IndexDocument = 1001 AND d.DocumentDate > h.DocumentDate) THEN
            RAISE EXCEPTION '%', 'کد خطا:16  تاریخ سند نمی تواند قبل از تاریخ سند ابتدای دوره باشد.'
                USING ERRCODE = 'check_violation';
        END IF;
        -- An item is in one opening document of the warehouse and year (per attribute text).
        IF v_kind = 1001 THEN
            SELECT o.CodeObject, o.NameObject, d.DocumentNo INTO v_bad
              FROM pg_temp.Tmp_Clr_Lines l
              JOIN Tbl_Clr_DetailDocument r ON r.Company = v_company AND r.RNObject = l.RNObject
                                           AND r.DRNCellar = h.RNCellar AND r.DIndexDocument = 1001
                                           AND r.DFiscalYear = h.FiscalYear AND r.RefRecNo <> v_recno
                                           AND coalesce(btrim(r.SerialObject), '') = coalesce(btrim(l.SerialObject), '')
              JOIN Tbl_Clr_HeadDocument d ON d.Company = r.Company AND d.RecNo = r.RefRecNo
              JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = l.RNObject
             ORDER BY l.Line LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION '%', 'کد خطا:15  کالای"' || v_bad.CodeObject || ' ' || v_bad.NameObject
                    || '" در سند ابتدای دوره شماره "' || v_bad.DocumentNo || '" استفاده شده است.'
                    USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        -- Later documents of the warehouse priced automatically and already confirmed (or priced, with the
        -- company's confirmed-documents control off) hold these items' figures: listed in the detail. The
        -- few such headers are found first, in a statement of their own, so that the rows of the warehouse's
        -- items are never all read, whatever plan the join gets, and not read at all when there are none.
        v_later := Clr.Fun_LaterConfirmedDocuments(v_company, h.RNCellar, h.FiscalYear, h.DocumentDate,
                                                   CASE WHEN NOT v_new AND v_old.DocumentDate = h.DocumentDate
                                                        THEN v_old.DayNo END, v_recno);
        v_text := NULL;
        IF v_later IS NOT NULL THEN
            SELECT string_agg(concat_ws('  ', d.DocumentDate, d.DocumentNo, o.CodeObject, o.NameObject), E'\n'
                              ORDER BY d.DocumentDate, d.DayNo, r.Row) INTO v_text
              FROM Tbl_Clr_HeadDocument d
              JOIN Tbl_Clr_DetailDocument r ON r.Company = v_company AND r.RefRecNo = d.RecNo
              JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
             WHERE d.Company = v_company AND d.RecNo = ANY (v_later)
               AND r.RNObject IN (SELECT l.RNObject FROM pg_temp.Tmp_Clr_Lines l);
        END IF;
        IF v_text IS NOT NULL THEN
            RAISE EXCEPTION '%', 'کد خطا:17  برای کالاهای وارد شده زیر اسنادی با وضعیت تایید شده(ریالی /تعدادی) وجود دارد!'
                USING ERRCODE = 'check_violation', DETAIL = v_text;
        END IF;
        -- The warehouse's automatic pricing has reached this date for these items.
        SELECT max(x.Date) INTO v_text
          FROM Tbl_Clr_CardexObject x
          JOIN Tbl_Clr_DetailDocument r ON r.Company = x.Company AND r.DRecNo = x.RefDRecNo
          JOIN Tbl_Clr_HeadDocument d ON d.Company = r.Company AND d.RecNo = r.RefRecNo AND d.AutoPrice = 1
         WHERE x.Company = v_company AND x.RNCellar = h.RNCellar AND x.IsPrice = 1
           AND x.DocumentDate BETWEEN v_year.StartFiscalYear AND v_year.EndFiscalYear
           AND x.Date >= h.DocumentDate
           AND x.RNObject IN (SELECT l.RNObject FROM pg_temp.Tmp_Clr_Lines l);
        IF coalesce(dbo.Fun_Main_ValidSolarDate(v_text), false) THEN
            RAISE EXCEPTION '%', 'کد خطا:18  آخرین قیمت گذاری انبار"'
                || (SELECT c.CodeCellar || ' ' || c.NameCellar FROM Tbl_Clr_DefineCellar c
                     WHERE c.Company = v_company AND c.RecNo = h.RNCellar)
                || '" تا تاریخ "' || v_text || '" می باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- No row takes of a base document dated after this one: a sale document, a purchase request or order, a
    -- service purchase, a production order. Held at every save, so that a stored document cannot be moved
    -- before its bases.
    -- Asked only of a document with such rows: the question is planned again at every save.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l
                WHERE l.IndexAdvert BETWEEN 3000 AND 3499 OR l.IndexAdvert IN (1165, 1166, 1013, 1014, 4001)) THEN
        IF EXISTS (
            SELECT 1 FROM pg_temp.Tmp_Clr_Lines l
             WHERE (l.IndexAdvert BETWEEN 3000 AND 3499
                    AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument r
                                  JOIN Sal.Tbl_HeadDocument b ON b.Company = r.Company AND b.RecNo = r.RefRecNo
                                 WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert
                                   AND b.DocumentDate::text COLLATE "C" > h.DocumentDate::text COLLATE "C"))
                OR (l.IndexAdvert IN (1165, 1166)
                    AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy r
                                  JOIN Clr.Tbl_HeadOrderBuy b ON b.Company = r.Company AND b.RecNo = r.RefRecNo
                                 WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert
                                   AND b.DocumentDate::text COLLATE "C" > h.DocumentDate::text COLLATE "C"))
                OR (l.IndexAdvert IN (1013, 1014)
                    AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument r
                                  JOIN Tbl_Buy_HeadDocument b ON b.Company = r.Company AND b.RecNo = r.RefRecNo
                                 WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert
                                   AND b.DocumentDate::text COLLATE "C" > h.DocumentDate::text COLLATE "C"))
                OR (l.IndexAdvert = 4001
                    AND EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest r
                                  JOIN Tbl_Por_HeadRequest b ON b.Company = r.Company AND b.RecNo = r.RefRecNo
                                 WHERE r.Company = v_company AND r.DRecNo = l.RecNoAdvert
                                   AND b.RequestDate::text COLLATE "C" > h.DocumentDate::text COLLATE "C"))) THEN
            RAISE EXCEPTION '%', 'کد خطا:19  تاریخ سند از تاریخ اسناد مبنا کوچکتر است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- Row checks: the first failing test of the first refused row, its serials and attributes after the rest.
    SELECT q.Line, q.Code, q.Message INTO v_bad
      FROM (SELECT e.*, 1 AS Step FROM Clr.Fun_FirstRowError(v_company, v_kind, h.DocumentDate, h.AutoPrice, h.IndexBase) e
            UNION ALL
            SELECT e.*, 2 FROM Clr.Fun_FirstSerialError(v_company, v_user, v_recno, v_kind, h.RNCellar, h.FiscalYear,
                                                         h.DocumentDate) e) q
     ORDER BY q.Line, q.Step LIMIT 1;
    IF v_bad.Line IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text,
            HINT = v_bad.Code::text;
    END IF;
    -- A stored row named by a row must be this document's; a new document has none (two statements, each
    -- keeping its plan across saves).
    IF v_new THEN
        SELECT l.Line INTO v_count FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo > 0 ORDER BY l.Line LIMIT 1;
    ELSE
        SELECT l.Line INTO v_count FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.DRecNo > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                             WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
                                               AND d.RefRecNo = v_recno)
         ORDER BY l.Line LIMIT 1;
    END IF;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.',
            DETAIL = v_count::text, HINT = '7';
    END IF;
    -- Its code also heads the message, as the window acts on it (111: it offers to number the references).
    SELECT * INTO v_bad FROM Clr.Fun_FirstRepeatedRow(v_company, v_kind, h.IndexBase);
    IF v_bad.Line IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'کد خطا:' || v_bad.Code || '  ' || v_bad.Message,
            DETAIL = v_bad.Line::text, HINT = v_bad.Code::text;
    END IF;

    h.RecNo := v_recno;
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = v_kind
     LIMIT 1;
    v_automatic := coalesce(v_numbering.Automatic, 1) = 1;
    v_given := nullif(h.DocumentNo, 0);
    v_number_due := (v_automatic OR v_given IS NULL)
        AND (v_new OR v_old.RNCellar IS DISTINCT FROM h.RNCellar OR v_old.FiscalYear <> h.FiscalYear);
    v_given_changed := NOT v_number_due AND v_given IS NOT NULL
        AND (v_new OR v_given <> v_old.DocumentNo OR v_old.RNCellar IS DISTINCT FROM h.RNCellar
             OR v_old.FiscalYear <> h.FiscalYear);
    v_day_due := v_new OR v_old.DocumentDate <> h.DocumentDate OR coalesce(v_old.DayNo, 0) = 0;

    -- Stored rows that go: not while confirmed, nor while a later document is based on them. The rows are
    -- locked first, in key order and before the stock, as a document taking of them locks them before it
    -- counts: what later documents took is then settled for the rows' own check (Clr.Trg_Clr_BaseGives).
    IF NOT v_new THEN
        PERFORM 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
         ORDER BY d.DRecNo FOR UPDATE OF d;
        SELECT d.DRecNo, d.DIndexState INTO v_bad FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = d.DRecNo)
           AND (d.DIndexState >= 2 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                                               WHERE b.Company = d.Company AND b.RecNoAdvert = d.DRecNo
                                                 AND b.IndexAdvert = v_kind AND b.RecNoAdvert > 0))
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', CASE WHEN v_bad.DIndexState >= 2 THEN 'رکورد انتخابی در وضعیت  قیمت گذاری می باشد.'
                                      ELSE 'از رکورد فوق در عملیات های بعدی استفاده شده است.' END
                USING ERRCODE = 'check_violation';
        END IF;
        -- An edit-locked document takes no row and loses none.
        IF v_old.IndexState >= 2 AND v_kind <> 1162
           AND (EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = 0)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                            WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
                              AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = d.DRecNo))) THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_old.IndexState)
                || '" می باشد و ردیفی به آن افزوده یا از آن حذف نمی شود.' USING ERRCODE = 'check_violation';
        END IF;
        -- A confirmed row keeps what it holds: the row as the update below would write it, compared.
        SELECT l.Line, d.DIndexState INTO v_bad
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.DRecNo = l.DRecNo AND d.RefRecNo = h.RecNo
         WHERE d.DIndexState >= 2
           AND Clr.Fun_DetailDocumentFrozen(d, jsonb_populate_record(d, jsonb_build_object(
                   'recnoadvert', l.RecNoAdvert, 'indexadvert', l.IndexAdvert, 'rnbarcode', l.RNBarCode,
                   'rnobject', CASE WHEN l.KindOfService = 2 THEN NULL ELSE l.RNObject END,
                   'rnservice', CASE WHEN l.KindOfService = 2 THEN l.RNObject END, 'kindofservice', l.KindOfService,
                   'rnscruple', l.RNScruple, 'rndformal', l.RNFormal, 'rndcostcenter', l.RNCostCenter,
                   'rndproject', l.RNProject, 'accrnmoein', l.AccRNMoein, 'recnoreceipt', l.RecNoReceipt,
                   'indexreceipt', l.IndexReceipt, 'prdate', l.PrDate, 'exdate', l.ExDate,
                   'valuetotal', l.ValueTotal, 'value', l.Value, 'confdate', l.ConfDate, 'privalue', l.PriValue,
                   'forvalue', l.ForValue, 'des', l.Des, 'refweight', l.RefWeight,
                   'ddocumentdate', h.DocumentDate, 'ddayno', CASE WHEN v_day_due THEN -1 ELSE v_old.DayNo END,
                   'dfiscalyear', h.FiscalYear, 'dindexdocument', v_kind, 'drncellar', h.RNCellar,
                   'rnphysical', l.RNPhysical, 'serialobject', l.SerialObject, 'drngroupformal', l.DRNGroupFormal,
                   'drngroupcostformal', l.DRNGroupCostFormal, 'drngroupprojectformal', l.DRNGroupProjectFormal,
                   'detectnumber', coalesce(nullif(l.DetectNumber, 0),
                                            CASE WHEN v_number_due OR v_given_changed THEN -1
                                                 ELSE coalesce(v_given, v_old.DocumentNo) END),
                   'methodscode', l.MethodsCode))) IS NOT NULL
         ORDER BY l.Line LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Line::text, HINT = '0',
                MESSAGE = CASE v_bad.DIndexState WHEN 2 THEN 'رکورد انتخابی در وضعیت تایید می باشد.'
                                                 WHEN 3 THEN 'رکورد انتخابی در وضعیت  قیمت گذاری می باشد.'
                                                 ELSE 'رکورد انتخابی در وضعیت ' || Clr.Fun_DocumentStateName(v_bad.DIndexState)
                                                      || ' می باشد.' END;
        END IF;
    END IF;

    -- Rows taken from a base (a warehouse document, a goods request, a purchase order): its open
    -- quantity, under the base rows' locks.
    PERFORM Clr.SP_CheckBaseTakes(v_company, v_kind, v_recno, h.DocumentDate,
                                  (SELECT jsonb_agg(jsonb_build_object('Line', l.Line, 'IndexAdvert', l.IndexAdvert,
                                                                       'RecNoAdvert', l.RecNoAdvert, 'RNObject', l.RNObject,
                                                                       'Pri', l.PriValue, 'Sec', l.ForValue,
                                                                       'Weighed', coalesce(l.RefWeight, 0) > 0))
                                     FROM pg_temp.Tmp_Clr_Lines l WHERE coalesce(l.IndexAdvert, 1000) NOT IN (0, 1000)));
    -- Weighed rows: each weighing taken by one document row only.
    PERFORM Clr.SP_CheckWeightTakes(v_company, v_recno,
                                    (SELECT jsonb_agg(jsonb_build_object('Line', l.Line, 'RefWeight', l.RefWeight,
                                                                         'RNObject', l.RNObject))
                                       FROM pg_temp.Tmp_Clr_Lines l WHERE coalesce(l.RefWeight, 0) > 0));

    -- Stock: moved here once by the document's net change per warehouse, item and place, in key order (so
    -- that two savers never wait for each other in a circle), and checked at once; the rows' own stock
    -- trigger stands aside for the statements below. A saver who waited for another's lock sees the figure
    -- that one left, so two users cannot both issue the last unit. A stored document's rows are read first
    -- by their header's key, so that the move is one statement for new and stored documents alike and
    -- keeps its plan across saves.
    IF NOT v_new THEN
        SELECT array_agg(d.DRNCellar), array_agg(d.RNObject), array_agg(coalesce(d.RNPhysical, 0)),
               array_agg(-Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue)
          INTO v_stored_cellar, v_stored_object, v_stored_place, v_stored_qty
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo AND d.RNObject IS NOT NULL
           AND d.DRNCellar IS NOT NULL;
    END IF;
    -- Warehouses that may go below zero, read apart by their key: a test on the document kind's setting in
    -- the move would be folded only by a plan made for each save.
    IF coalesce(v_set.AllowNegative, 0) = 1 THEN
        SELECT array_agg(c.RecNo) INTO v_negative_cellars FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = v_company AND c.RecNo = ANY (array_append(v_stored_cellar, h.RNCellar))
           AND c.AllowNegative = 1;
    END IF;
    WITH m AS (
        SELECT x.RNCellar, x.RNObject, x.RNPhysical, sum(x.Qty) AS Delta, min(x.Line) AS Line
          FROM (SELECT s.RNCellar, s.RNObject, s.RNPhysical, s.Qty, NULL::integer AS Line
                  FROM unnest(v_stored_cellar, v_stored_object, v_stored_place, v_stored_qty)
                       AS s(RNCellar, RNObject, RNPhysical, Qty)
                UNION ALL
                SELECT h.RNCellar, l.RNObject, coalesce(l.RNPhysical, 0), Clr.Fun_KindDirection(v_kind) * l.PriValue,
                       l.Line
                  FROM pg_temp.Tmp_Clr_Lines l
                 WHERE l.KindOfService <> 2 AND l.RNObject IS NOT NULL AND h.RNCellar IS NOT NULL) x
         GROUP BY x.RNCellar, x.RNObject, x.RNPhysical
        HAVING sum(x.Qty) <> 0),
    moved AS (
        INSERT INTO Clr.Tbl_Stock AS s (Company, RNCellar, RNObject, RNPhysical, Qty)
        SELECT v_company, m.RNCellar, m.RNObject, m.RNPhysical, m.Delta FROM m
         ORDER BY m.RNCellar, m.RNObject, m.RNPhysical
        ON CONFLICT (Company, RNCellar, RNObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty
        RETURNING s.RNCellar, s.RNObject, s.RNPhysical, s.Qty)
    SELECT m.Line, m.RNCellar, m.RNObject, moved.Qty INTO v_bad
      FROM moved JOIN m USING (RNCellar, RNObject, RNPhysical)
     WHERE m.Delta < 0 AND moved.Qty < 0
       AND NOT coalesce(m.RNCellar = ANY (v_negative_cellars), false)
     ORDER BY m.Line NULLS LAST LIMIT 1;
    IF FOUND THEN
        v_text := 'موجودی کالای "'
            || coalesce((SELECT o.NameObject FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.RecNo = v_bad.RNObject), '')
            || '" در انبار "'
            || coalesce((SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = v_bad.RNCellar), '')
            || '"' || E'\n' || 'برابر منفی ' || trim_scale(-v_bad.Qty)::text || ' عدد می شود!';
        IF v_bad.Line IS NOT NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_text, DETAIL = v_bad.Line::text, HINT = '107';
        END IF;
        RAISE EXCEPTION '%', v_text USING ERRCODE = 'check_violation';
    END IF;

    v_special_moves := Clr.SP_LockSpecialStock(v_company, h.RecNo, v_kind, h.RNCellar);

    -- The day sequence number of the date, which every save of the date shares, is claimed without waiting
    -- (Clr.Fun_NextDayNo), so before the number. Number and keys come last of what the header and rows
    -- need, after every check and the stock's move. The number's lock is held to the commit (numbers
    -- without gaps), keyed by its series (Clr.Fun_NumberSeries: year, kind and warehouse), so that the saves
    -- of other warehouses are not kept waiting, and is taken as late as the rows allow, which carry the
    -- number (DetectNumber); a key block's refill locks the counter to the commit, and so comes after it, as
    -- in every writer of these documents.
    IF v_day_due THEN
        h.DayNo := Clr.Fun_NextDayNo(v_company, h.FiscalYear, h.DocumentDate, h.RecNo);
    ELSE
        h.DayNo := v_old.DayNo;
    END IF;
    IF v_number_due THEN
        h.DocumentNo := Clr.Fun_NextDocumentNo(v_company, h.FiscalYear, v_kind, h.RNCellar, v_numbering.StartNumber);
    ELSIF v_given_changed THEN
        PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Clr_HeadDocument.DocumentNo',
                                         Clr.Fun_NumberSeries(v_company, h.FiscalYear, v_kind, h.RNCellar));
        IF Clr.Fun_DocumentNoTaken(v_company, h.FiscalYear, v_kind, h.RNCellar, v_given, h.RecNo) THEN
            RAISE EXCEPTION '%', 'کد خطا:8  شماره سند تکراری است' USING ERRCODE = 'unique_violation';
        END IF;
    ELSIF v_given IS NULL THEN
        h.DocumentNo := v_old.DocumentNo;
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (h.DocumentNo < v_numbering.StartNumber OR h.DocumentNo > v_numbering.EndNumber) THEN
        RAISE EXCEPTION '%', 'کد خطا:9  شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Keys come from blocks kept by the session, so that concurrent saves do not queue on the key counter
    -- (a block's refill locks it to the commit). New rows take one run of keys, v_key to v_key + v_count - 1,
    -- which no stored row holds. Rows all new (Line runs 1 to n) are given theirs by their lines in their
    -- insert below; new rows beside stored ones take theirs here.
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_HeadDocument');
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_DetailDocument', v_count);
        IF v_count < v_lines THEN
            UPDATE pg_temp.Tmp_Clr_Lines l SET DRecNo = v_key + k.n - 1
              FROM (SELECT t.Line, row_number() OVER (ORDER BY t.Line) AS n FROM pg_temp.Tmp_Clr_Lines t
                     WHERE t.DRecNo = 0) k
             WHERE k.Line = l.Line;
        END IF;
    END IF;

    -- The header: what the client may not set comes from the stored row or the session.
    h.ModifyUser := session_user::text;
    h.ModifyDate := to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS');
    -- Transfer marks are the branch exchange's alone (Clr.SP_ReceiveDocument, Clr.SP_MarkDocumentsSent).
    IF v_new THEN
        h.IssuantID := v_user;
        h.SeconderID := 0;
        h.PricerID := 0;
        h.IndexState := 1;
        h.RefMaster := NULL;
        h.RegistryKey := NULL;
    ELSE
        h.RefMaster := v_old.RefMaster;
        h.IssuantID := v_old.IssuantID;
        h.SeconderID := v_old.SeconderID;
        h.PricerID := v_old.PricerID;
        h.IndexState := v_old.IndexState;
        h.LockPid := v_old.LockPid;
        h.LockUserID := v_old.LockUserID;
        h.Statuspost := v_old.Statuspost;
    END IF;
    -- An inspection is inspected (1) when every row has its confirmation date; the saver confirms it.
    IF v_kind = 1162 AND h.IndexState <= 1 THEN
        h.IndexState := CASE WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.ConfDate IS NULL) THEN 0 ELSE 1 END;
        IF h.IndexState = 1 THEN
            h.SeconderID := v_user;
        END IF;
    END IF;
    -- The header's replication hold as its triggers left it, which its new rows take (below).
    IF v_new THEN
        -- A new document's history and record version are the save's own (below): the triggers pass.
        PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_clr_headdocument', true);
        PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', true);
        INSERT INTO Tbl_Clr_HeadDocument SELECT h.* RETURNING StatusSend INTO h.StatusSend;
        PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_clr_headdocument', false);
        PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', false);
    ELSE
        UPDATE Tbl_Clr_HeadDocument d SET
            DocumentNo = h.DocumentNo, FiscalYear = h.FiscalYear, DocumentDate = h.DocumentDate, DayNo = h.DayNo,
            IndexBase = h.IndexBase, RNCellar = h.RNCellar, RNFormal = h.RNFormal, RNGroupFormal = h.RNGroupFormal,
            RNGroupCostFormal = h.RNGroupCostFormal, RNGroupProjectFormal = h.RNGroupProjectFormal,
            RNCostCenter = h.RNCostCenter, RNProject = h.RNProject, DateDetection = h.DateDetection,
            NoDetection = h.NoDetection, SumPrice = h.SumPrice, IndexState = h.IndexState,
            SeconderID = h.SeconderID, AutoPrice = h.AutoPrice, PriceMethod = h.PriceMethod, Des = h.Des, FullDes = h.FullDes,
            System = h.System, RefSale = h.RefSale, RefTreaty = coalesce(h.RefTreaty, d.RefTreaty),
            Selected = h.Selected, RefMaster = h.RefMaster, ModifyUser = h.ModifyUser, ModifyDate = h.ModifyDate
         WHERE d.Company = v_company AND d.RecNo = h.RecNo
        RETURNING d.StatusSend INTO h.StatusSend;
    END IF;

    -- The attribute stock keeps its own order: its figures locked before the rows, moved by the rows'
    -- trigger with the check passed, and checked at the end.
    PERFORM Main.SP_SwitchRule('Clr.IsDisableTriggers', true);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    -- A new document has no stored rows: its statements would only run the rows' triggers for nothing.
    IF NOT v_new THEN
        DELETE FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = d.DRecNo);
        UPDATE Tbl_Clr_DetailDocument d SET
            Row = l.Line, RecNoAdvert = l.RecNoAdvert, IndexAdvert = l.IndexAdvert, AdvertNo = l.AdvertNo,
            RNBarCode = l.RNBarCode, RNObject = CASE WHEN l.KindOfService = 2 THEN NULL ELSE l.RNObject END,
            RNService = CASE WHEN l.KindOfService = 2 THEN l.RNObject END, KindOfService = l.KindOfService,
            RNScruple = l.RNScruple, RNDFormal = l.RNFormal, RNDCostCenter = l.RNCostCenter, RNDProject = l.RNProject,
            AccRNMoein = l.AccRNMoein,
            RecNoReceipt = l.RecNoReceipt, IndexReceipt = l.IndexReceipt, NoReceipt = l.NoReceipt, PrDate = l.PrDate,
            ExDate = l.ExDate, ValueTotal = l.ValueTotal, Value = l.Value, ConfDate = l.ConfDate,
            PriValue = l.PriValue, ForValue = l.ForValue, Des = l.Des, RefWeight = l.RefWeight,
            DDocumentDate = h.DocumentDate, DDayNo = h.DayNo, DFiscalYear = h.FiscalYear, DIndexDocument = v_kind,
            DRNCellar = h.RNCellar, RNPhysical = l.RNPhysical, SerialObject = l.SerialObject,
            DRNGroupFormal = l.DRNGroupFormal, DRNGroupCostFormal = l.DRNGroupCostFormal,
            DRNGroupProjectFormal = l.DRNGroupProjectFormal, DetectNumber = coalesce(nullif(l.DetectNumber, 0), h.DocumentNo),
            MethodsCode = l.MethodsCode
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo
           AND (v_count = 0 OR l.DRecNo NOT BETWEEN v_key AND v_key + v_count - 1);
    END IF;
    IF v_count > 0 THEN
        -- The new rows carry the header's hold themselves, which spares the rows' trigger its look-up a row
        -- (Rep.Trg_Clr_SendStatusCheck holds it).
        PERFORM set_config('rep.line_sendstatus', 'given', true);
        -- Other modules' rules on new rows that these rows leave nothing to, as read from the lines here, are
        -- spared their passes over them (Main.Fun_SparedRowRule; the insert's own triggers write no warehouse
        -- rows): a purchase invoice's (kind 1169), rows of a sale, production order or report base, barcodes,
        -- attribute texts, rows of an older shop sale's note; and the replication hold check, as the rows
        -- carry the header's hold read back from its write above.
        SELECT concat_ws(',', '', CASE WHEN v_kind <> 1169 THEN 'Buy.InvoiceFrozen,Buy.InvoiceTreatyItems' END,
                         CASE WHEN bool_or(l.RNBarCode IS NOT NULL) IS NOT TRUE THEN 'Clr.BarCodeKeys' END,
                         CASE WHEN bool_or(btrim(l.SerialObject) <> '') IS NOT TRUE THEN 'Clr.SpecialStock' END,
                         CASE WHEN bool_or(l.IndexAdvert IN (4001, 4002)) IS NOT TRUE THEN 'Por.OrderReceived' END,
                         'Rep.SendStatusCheck',
                         CASE WHEN bool_or(l.IndexAdvert BETWEEN 3000 AND 3499) IS NOT TRUE THEN 'Sal.Reserve' END,
                         CASE WHEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_CellarDocument c
                                                WHERE c.Company = v_company AND c.RefCellarDocument = h.RecNo)
                              THEN 'Sal.CellarNoteHeld' END, '')
          INTO v_spared
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.DRecNo = 0 OR l.DRecNo BETWEEN v_key AND v_key + v_count - 1;
        PERFORM set_config('tarvanel_rules.spared', v_spared, true);
        PERFORM Main.SP_SwitchRule('Main.RowRulesSpared', true);
        IF v_new THEN
            PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_clr_detaildocument', true);
            PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', true);
        END IF;
        INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, IndexAdvert, AdvertNo,
                                            RNBarCode, RNObject, RNService, KindOfService, RNScruple, RNDFormal,
                                            RNDCostCenter, RNDProject, RecNoReceipt, IndexReceipt, NoReceipt, PrDate,
                                            ExDate, ValueTotal, Value, ConfDate, PriValue, ForValue, Des, DIndexState,
                                            RefWeight, DDocumentDate, DDayNo, DFiscalYear, DIndexDocument, DRNCellar,
                                            RNPhysical, SerialObject, DRNGroupFormal, DRNGroupCostFormal,
                                            DRNGroupProjectFormal, DetectNumber, MethodsCode, AccRNMoein, StatusSend)
        SELECT v_company, CASE WHEN l.DRecNo = 0 THEN v_key + l.Line - 1 ELSE l.DRecNo END, h.RecNo, l.Line,
               l.RecNoAdvert, l.IndexAdvert, l.AdvertNo, l.RNBarCode,
               CASE WHEN l.KindOfService = 2 THEN NULL ELSE l.RNObject END,
               CASE WHEN l.KindOfService = 2 THEN l.RNObject END, l.KindOfService, l.RNScruple, l.RNFormal,
               l.RNCostCenter, l.RNProject, l.RecNoReceipt, l.IndexReceipt, l.NoReceipt, l.PrDate, l.ExDate,
               l.ValueTotal, l.Value, l.ConfDate, l.PriValue, l.ForValue, l.Des, 1, l.RefWeight, h.DocumentDate,
               h.DayNo, h.FiscalYear, v_kind, h.RNCellar, l.RNPhysical, l.SerialObject, l.DRNGroupFormal,
               l.DRNGroupCostFormal, l.DRNGroupProjectFormal, coalesce(nullif(l.DetectNumber, 0), h.DocumentNo),
               l.MethodsCode, l.AccRNMoein, coalesce(h.StatusSend, 0)
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.DRecNo = 0 OR l.DRecNo BETWEEN v_key AND v_key + v_count - 1
         ORDER BY l.DRecNo, l.Line;
        IF v_new THEN
            PERFORM Main.SP_SwitchRule('RowHistory.dbo.tbl_clr_detaildocument', false);
            PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', false);
        END IF;
        PERFORM Main.SP_SwitchRule('Main.RowRulesSpared', false);
        PERFORM set_config('tarvanel_rules.spared', '', true);
        PERFORM set_config('rep.line_sendstatus', '', true);
        -- Rows all new take their keys into the lines only for the steps after that read them: the staging
        -- rows' write-back, the user's scratch serials and sets, and the purchase invoice's own half (kind
        -- 1169), which reads its rows by key. A receipt without them spares rewriting every line.
        IF v_count = v_lines AND (v_staging OR v_kind = 1169
           OR EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                       WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1)
           OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                       WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1)) THEN
            UPDATE pg_temp.Tmp_Clr_Lines l SET DRecNo = v_key + l.Line - 1;
        END IF;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    PERFORM Main.SP_SwitchRule('Clr.IsDisableTriggers', false);
    IF v_new THEN
        -- The records the two history triggers write for these inserts (Main.Trg_Main_HistoryLogMaker: the
        -- header's key and number, the rows' keys in the order written, a record at most 100,000 rows), in one
        -- statement. Its record version is not moved: a document not changed since written has none, which
        -- reads as 0, and its first change moves it past any read.
        INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_keys, TableCompanyId, TableId)
        SELECT 1, session_user, r.Name, r.Keys, v_company, r.Id
          FROM (SELECT -1 AS n, 'dbo.tbl_clr_headdocument' AS Name,
                       jsonb_build_array(jsonb_build_object('company', v_company, 'recno', h.RecNo)) AS Keys,
                       h.RecNo AS Id
                UNION ALL
                SELECT (k.DRecNo - v_key) / 100000, 'dbo.tbl_clr_detaildocument', jsonb_agg(k), NULL::integer
                  FROM (SELECT v_company AS company, g AS drecno FROM generate_series(v_key, v_key + v_count - 1) g) k
                 WHERE v_count > 0
                 GROUP BY 1) r
         ORDER BY r.n;
    END IF;
    PERFORM Clr.SP_CheckSpecialStock(v_company, v_special_moves);
    PERFORM Clr.SP_SaveRowSerials(v_company, v_user);
    PERFORM Clr.SP_SaveRowSpecials(v_company, v_user);

    IF v_staging THEN
        UPDATE Tbl_Clr_TempExportation t SET DRecNo = l.DRecNo, Row = l.Line, SaveRecord = 0,
                                            PriValue = l.PriValue, ForValue = l.ForValue
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE t.AutoNumber = l.AutoNumber AND t.Company = v_company AND t.UserID = v_user;
    END IF;
    -- A user who may assign the kind's accounts has the rows' counter accounts assigned by the kind's maps
    -- after every save, as the account-assignment window's automatic action would; the installation's own
    -- writes (imports, the year's opening) keep the accounts they bring.
    IF NOT Main.Fun_IsInstallationRole() AND v_rights.AccountRight > 0 AND Main.Fun_HasRight(v_rights.AccountRight)
    THEN
        PERFORM Clr.SP_AssignDocumentMoein(v_company, h.RecNo,
                                           greatest(1, coalesce((SELECT m.ClrLenKind FROM Main.Tbl_SystemManager m
                                                                  WHERE m.Company = v_company), 0)));
    END IF;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDocument(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveDocument(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_SaveDocument IS
    'Saves a warehouse document (header and rows) with its checks, numbers and stock movement; returns its RecNo. Called by CellarDocumentsData::fSave and the warehouse document window.';
