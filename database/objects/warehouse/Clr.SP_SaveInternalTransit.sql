-- Saves an internal transit permit, header and tally rows, in the caller's transaction (rights 1331 new,
-- 1332 edit; only while the permit is registered, state 3). Numbers follow kind 1164's setting under the
-- permits' numbering lock; an empty operation-order number takes the year's next. The owner is a person
-- (OwnerKind 2) or a company (3) of the company's detail accounts; the carrier a company.
-- p_header: HeadInternalTransitId (0 for a new permit), DocumentNo, FiscalYear, DocumentDate,
--   AccDefineCompanyId, OwnerKind, OwnerId, NoCustoms, NoCRM, NoEvacuation, GroupingType,
--   LoadingUnloadingType, InventoryType, OutputProcedure, FullDes.
-- p_lines: the rows in order with DefineObjectId, DefineScrupleId, PriValue, CostCarry, DefineValutaId,
--   loadWeight, DefineCellarId, PhysicalPlaceId, Plaque, CertificateNo, ManifestNo, ManifestDate, Nocontainer,
--   NameEmployee, NationalityEmployee; they replace the stored rows. A refused row raises TL001 with its
--   position as DETAIL. p_version: the version of the permit ('clr.transit') its window read; a stored permit
--   changed since is refused (SQLSTATE TV001). Result: the permit's key.
DROP FUNCTION IF EXISTS Clr.SP_SaveInternalTransit(jsonb, jsonb);
DROP FUNCTION IF EXISTS Clr.SP_SaveInternalTransit(jsonb, jsonb, bigint);
CREATE FUNCTION Clr.SP_SaveInternalTransit(p_header jsonb, p_lines jsonb, p_version bigint DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company integer := v_actor.Company;
    v_id bigint := coalesce(nullif(v_h ->> 'headinternaltransitid', '')::bigint, 0);
    v_new boolean := v_id <= 0;
    v_old Tbl_Clr_HeadInternalTransit%ROWTYPE;
    v_year record;
    v_numbering record;
    v_fiscal text := v_h ->> 'fiscalyear';
    v_date text := v_h ->> 'documentdate';
    v_number integer := coalesce(nullif(v_h ->> 'documentno', '')::integer, 0);
    v_evacuation integer := nullif(nullif(v_h ->> 'noevacuation', '')::integer, 0);
    v_owner_kind integer := coalesce(nullif(v_h ->> 'ownerkind', '')::integer, 0);
    v_owner integer := nullif(nullif(v_h ->> 'ownerid', '')::integer, 0);
    v_carrier integer := nullif(nullif(v_h ->> 'accdefinecompanyid', '')::integer, 0);
    v_bad record;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 1331 ELSE 1332 END);
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Clr_HeadInternalTransit t
         WHERE t.Company = v_company AND t.HeadInternalTransitId = v_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF v_old.IndexState >= 4 THEN
            RAISE EXCEPTION 'سند تایید شده قابل ویرایش و حذف نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('clr.transit', v_company, ARRAY[v_id::text], p_version);
        v_fiscal := v_old.FiscalYear;
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_date), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = v_fiscal;
    IF NOT FOUND OR v_date < v_year.StartFiscalYear OR v_date > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_carrier IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCompany c
                                              WHERE c.Company = v_company AND c.RecNo = v_carrier) THEN
        RAISE EXCEPTION 'لطفا شرکت حمل را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_owner IS NOT NULL AND NOT (
           (v_owner_kind = 2 AND EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona p WHERE p.Company = v_company
                                            AND p.RecNo = v_owner AND p.Active = 1))
        OR (v_owner_kind = 3 AND EXISTS (SELECT 1 FROM Tbl_Acc_DefineCompany c WHERE c.Company = v_company
                                            AND c.RecNo = v_owner AND c.Active = 1))) THEN
        RAISE EXCEPTION 'لطفا مالک بار را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_TransitLines (Line integer, DefineObjectId integer, DefineScrupleId integer,
        PriValue numeric, CostCarry numeric, DefineValutaId integer, loadWeight numeric, DefineCellarId integer,
        PhysicalPlaceId integer, Plaque varchar(50), CertificateNo varchar(100), ManifestNo varchar(20),
        ManifestDate varchar(10), Nocontainer varchar(50), NameEmployee varchar(100), NationalityEmployee varchar(100))
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_TransitLines');
    TRUNCATE pg_temp.Tmp_Clr_TransitLines;
    INSERT INTO pg_temp.Tmp_Clr_TransitLines
    SELECT l.n, nullif(l.e ->> 'defineobjectid', '')::integer, nullif(nullif(l.e ->> 'definescrupleid', '')::integer, 0),
           coalesce(nullif(replace(l.e ->> 'privalue', ',', ''), '')::numeric, 0),
           coalesce(nullif(replace(l.e ->> 'costcarry', ',', ''), '')::numeric, 0),
           nullif(nullif(l.e ->> 'definevalutaid', '')::integer, 0),
           coalesce(nullif(replace(l.e ->> 'loadweight', ',', ''), '')::numeric, 0),
           nullif(nullif(l.e ->> 'definecellarid', '')::integer, 0), nullif(nullif(l.e ->> 'physicalplaceid', '')::integer, 0),
           l.e ->> 'plaque', l.e ->> 'certificateno', l.e ->> 'manifestno', l.e ->> 'manifestdate', l.e ->> 'nocontainer',
           l.e ->> 'nameemployee', l.e ->> 'nationalityemployee'
      FROM jsonb_array_elements(coalesce(p_lines, '[]')) WITH ORDINALITY AS x(v, n)
     CROSS JOIN LATERAL (SELECT x.n::integer AS n,
                                (SELECT jsonb_object_agg(lower(k.key), k.value) FROM jsonb_each(x.v) k) AS e) l;
    SELECT q.Line, q.Message INTO v_bad
      FROM (SELECT l.Line,
                   CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company
                                            AND o.RecNo = l.DefineObjectId) THEN 'کد کالا را وارد کنید'
                        WHEN l.PriValue < 0 OR l.CostCarry < 0 OR l.loadWeight < 0 THEN 'مقدار نامعتبر مي باشد.'
                        WHEN l.DefineScrupleId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple s
                                WHERE s.Company = v_company AND s.RecNo = l.DefineScrupleId) THEN 'واحد سنجش را وارد کنید'
                        WHEN l.DefineValutaId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta v
                                WHERE v.Company = v_company AND v.RecNo = l.DefineValutaId) THEN 'ارز را وارد کنید'
                        WHEN l.DefineCellarId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                                WHERE c.Company = v_company AND c.RecNo = l.DefineCellarId) THEN 'انبار را وارد کنید'
                        WHEN l.PhysicalPlaceId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p
                                WHERE p.Company = v_company AND p.RecNo = l.PhysicalPlaceId
                                  AND p.RNCellar = l.DefineCellarId) THEN 'محل فیزیکی را وارد کنید'
                        WHEN coalesce(l.ManifestDate, '') NOT IN ('', '    /  /  ')
                             AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(l.ManifestDate), false)
                             THEN 'تاریخ بارنامه نامعتبر مي باشد.' END AS Message
              FROM pg_temp.Tmp_Clr_TransitLines l) q
     WHERE q.Message IS NOT NULL ORDER BY q.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;

    -- Numbers under the permits' lock, held to the commit.
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = v_fiscal AND k.IndexDocument = 1164
     LIMIT 1;
    PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Tbl_Clr_HeadInternalTransit.DocumentNo')));
    IF coalesce(v_numbering.Automatic, 1) = 1 THEN
        IF v_new THEN
            SELECT greatest(coalesce(max(t.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO v_number
              FROM Tbl_Clr_HeadInternalTransit t WHERE t.Company = v_company AND t.FiscalYear = v_fiscal;
        ELSE
            v_number := v_old.DocumentNo;
        END IF;
    ELSIF v_number = 0 THEN
        RAISE EXCEPTION 'لطفا شماره سند را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Tbl_Clr_HeadInternalTransit t
                   WHERE t.Company = v_company AND t.FiscalYear = v_fiscal AND t.DocumentNo = v_number
                     AND t.HeadInternalTransitId <> v_id) THEN
        RAISE EXCEPTION 'شماره سند تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (v_number < v_numbering.StartNumber OR v_number > v_numbering.EndNumber) THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_evacuation IS NULL AND NOT v_new THEN
        v_evacuation := v_old.NoEvacuation;
    END IF;
    IF v_evacuation IS NULL THEN
        SELECT coalesce(max(t.NoEvacuation), 0) + 1 INTO v_evacuation
          FROM Tbl_Clr_HeadInternalTransit t WHERE t.Company = v_company AND t.FiscalYear = v_fiscal;
    END IF;

    IF v_new THEN
        INSERT INTO Tbl_Clr_HeadInternalTransit (Company, FiscalYear, DocumentNo, DocumentDate, IndexState, RefIssuant,
                                                 RefSeconder, NoEvacuation)
        VALUES (v_company, v_fiscal, v_number, v_date, 3, v_actor.UserID, 0, v_evacuation)
        RETURNING HeadInternalTransitId INTO v_id;
    END IF;
    UPDATE Tbl_Clr_HeadInternalTransit t SET DocumentNo = v_number, DocumentDate = v_date, NoEvacuation = v_evacuation,
           AccDefineCompanyId = v_carrier,
           OwnerPersonaId = CASE WHEN v_owner_kind = 2 THEN v_owner END,
           OwnerCompanyId = CASE WHEN v_owner_kind = 3 THEN v_owner END,
           NoCustoms = v_h ->> 'nocustoms', NoCRM = v_h ->> 'nocrm',
           GroupingType = coalesce(nullif(v_h ->> 'groupingtype', '')::integer, 0),
           LoadingUnloadingType = coalesce(nullif(v_h ->> 'loadingunloadingtype', '')::integer, 0),
           InventoryType = coalesce(nullif(v_h ->> 'inventorytype', '')::integer, 0),
           OutputProcedure = coalesce(nullif(v_h ->> 'outputprocedure', '')::integer, 0),
           FullDes = v_h ->> 'fulldes', IndexState = 3
     WHERE t.HeadInternalTransitId = v_id;
    DELETE FROM Tbl_Clr_DetailInternalTransit d WHERE d.HeadInternalTransitId = v_id;
    INSERT INTO Tbl_Clr_DetailInternalTransit (HeadInternalTransitId, Company, Row, DefineObjectId, DefineScrupleId,
                                               PriValue, CostCarry, DefineValutaId, loadWeight, DefineCellarId,
                                               PhysicalPlaceId, Plaque, CertificateNo, ManifestNo, ManifestDate,
                                               Nocontainer, NameEmployee, NationalityEmployee)
    SELECT v_id, v_company, l.Line, l.DefineObjectId, l.DefineScrupleId, l.PriValue, l.CostCarry, l.DefineValutaId,
           l.loadWeight, l.DefineCellarId, l.PhysicalPlaceId, l.Plaque, l.CertificateNo, l.ManifestNo, l.ManifestDate,
           l.Nocontainer, l.NameEmployee, l.NationalityEmployee
      FROM pg_temp.Tmp_Clr_TransitLines l ORDER BY l.Line;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveInternalTransit(jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveInternalTransit(jsonb, jsonb, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveInternalTransit IS
    'Saves an internal transit permit with its tally rows, number and operation-order number; returns its key. Called by the permit window (TForm_Clr_InternalTransitPermit).';
