-- Saves one carriage row of a warehouse document (DRecNo 0 for a new one) with the rights of the
-- document's kind (1002: 1246 new, 1247 edit; other kinds 1251, 1252). A registered carrier and driver are
-- kept by their keys, typed ones by their names; the carried quantities of one item and unit stay within
-- what the document holds of them. p_version: the version of the stored row ('clr.infocarry') its window
-- read; one changed since is refused (SQLSTATE TV001). Result: the row's DRecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveInfoCarry(jsonb, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveInfoCarry(p_row jsonb, p_company integer DEFAULT NULL,
                                                p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_r jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_row) e);
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_drecno integer := coalesce(nullif(v_r ->> 'drecno', '')::integer, 0);
    v_document integer := nullif(v_r ->> 'refrecno', '')::integer;
    v_kind integer;
    v_registered boolean := coalesce(nullif(v_r ->> 'indexcompany', '')::integer, 0) = 1;
    v_carrier integer := 0;
    v_driver integer := 0;
    v_object integer := nullif(nullif(v_r ->> 'rnobject', '')::integer, 0);
    v_unit integer := nullif(nullif(v_r ->> 'rnscruple', '')::integer, 0);
    v_quantity numeric := coalesce(nullif(replace(v_r ->> 'privalue', ',', ''), '')::numeric, 0);
    v_held numeric;
BEGIN
    IF v_drecno > 0 THEN
        SELECT c.RefRecNo INTO v_document FROM Tbl_Clr_InfoCarry c
         WHERE c.Company = v_company AND c.DRecNo = v_drecno AND c.IndexType = 1 FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('clr.infocarry', v_company, ARRAY[v_drecno::text], p_version);
    END IF;
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_company AND h.RecNo = v_document FOR SHARE;
    IF v_kind IS NULL THEN
        RAISE EXCEPTION 'سند انبار موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_kind = 1002 THEN 1246 ELSE 1251 END + CASE WHEN v_drecno > 0 THEN 1 ELSE 0 END);

    -- The document's carriage rows are checked against each other one save at a time: the lock comes
    -- before the check, so of two saves at once the later sees the earlier's rows.
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Tbl_Clr_InfoCarry.' || v_document));

    SELECT k.Carrier, k.Driver INTO v_carrier, v_driver FROM Clr.Fun_CarrierKeys(v_company, v_r) k;
    IF v_quantity < 0 THEN
        RAISE EXCEPTION 'تعداد حمل شده نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- An item: one of the document's, and no more of it carried than the document holds.
    IF v_object IS NOT NULL THEN
        SELECT sum(d.PriValue) INTO v_held FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = v_document AND d.RNObject = v_object AND d.RNScruple = v_unit;
        IF v_held IS NULL OR v_quantity + coalesce((SELECT sum(c.PriValue) FROM Tbl_Clr_InfoCarry c
                                                     WHERE c.Company = v_company AND c.IndexType = 1
                                                       AND c.RefRecNo = v_document AND c.RNObject = v_object
                                                       AND c.RNScruple = v_unit AND c.DRecNo <> v_drecno), 0) > v_held THEN
            RAISE EXCEPTION 'تعداد حمل شده نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_drecno = 0 THEN
        v_drecno := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_InfoCarry');
        INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefRecNo, ManifestNo)
        VALUES (v_company, v_drecno, 1, v_document, btrim(v_r ->> 'manifestno'));
    END IF;
    UPDATE Tbl_Clr_InfoCarry c SET IndexCompany = CASE WHEN v_registered THEN 1 ELSE 0 END,
           IndexTransport = coalesce(nullif(v_r ->> 'indextransport', '')::integer, 0),
           RNCompany = v_carrier, RNEmployee = v_driver,
           NameCompany = CASE WHEN v_registered THEN c.NameCompany ELSE btrim(v_r ->> 'namecompany') END,
           NameEmployee = CASE WHEN v_registered THEN c.NameEmployee ELSE btrim(v_r ->> 'nameemployee') END,
           NationalityEmployee = v_r ->> 'nationalityemployee', CertificateNo = v_r ->> 'certificateno',
           Plaque = v_r ->> 'plaque', ManifestNo = btrim(v_r ->> 'manifestno'), ManifestDate = v_r ->> 'manifestdate',
           NoEvacuation = v_r ->> 'noevacuation', NoCustoms = v_r ->> 'nocustoms', NoTransit = v_r ->> 'notransit',
           NoCRM = v_r ->> 'nocrm', EntranceBorder = v_r ->> 'entranceborder', EntryProcedure = v_r ->> 'entryprocedure',
           OutputProcedure = v_r ->> 'outputprocedure', Description = v_r ->> 'description', NoTali = v_r ->> 'notali',
           CostCarry = coalesce(nullif(replace(v_r ->> 'costcarry', ',', ''), '')::numeric, 0),
           RNObject = coalesce(v_object, c.RNObject), RNScruple = CASE WHEN v_object IS NULL THEN c.RNScruple ELSE v_unit END,
           PriValue = v_quantity
     WHERE c.Company = v_company AND c.DRecNo = v_drecno;
    RETURN v_drecno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveInfoCarry(jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveInfoCarry(jsonb, integer, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveInfoCarry IS
    'Saves a carriage row of a warehouse document under its kind''s rights and the carried-quantity rule; returns its DRecNo. Called by the carriage window (TForm_Clr_InfoCarry).';
