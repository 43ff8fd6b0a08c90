-- Saves a company of the session's group tree (right 11006; a new one also right 4): p_company null adds a
-- company under p_parent (a company of the tree, or 0 for a new top company) with the next id under a
-- lock; otherwise the company's row is rewritten and its place in the tree kept. p_values holds the
-- columns the company window edits, by name; no other column is written. A legal person names its user
-- name or tracking code unless its registration state is "not pre-registered" (2). Its base data is made
-- (dbo.SP_Arm_ManageCompanyBaseData). A rewrite is of the company as its window read it: p_version is the
-- record version of 'arm.company' it read (dbo.Fun_Arm_CompanyVersion), refused when the company or its
-- module switches changed since. Returns the company's id.
DROP FUNCTION IF EXISTS dbo.SP_Arm_SaveCompany(integer, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SaveCompany(p_company integer, p_parent integer, p_values jsonb,
                                                  p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_id integer := p_company;
    v record;
    v_session integer := coalesce(Main.Fun_SessionCompany(), p_parent);
BEGIN
    v := jsonb_populate_record(NULL::Tbl_Main_DefineCompany, p_values);
    IF coalesce(btrim(v.NameCompany), '') = '' AND coalesce(btrim(v.Family1), '') = '' THEN
        RAISE EXCEPTION 'لطفا نام شرکت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_id IS NULL THEN
        IF coalesce(p_parent, 0) <> 0 THEN
            PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_parent, 11006);
        ELSE
            PERFORM dbo.Fun_Arm_RequireGroupAdmin(v_session, 11006);
        END IF;
        IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(4) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        PERFORM pg_advisory_xact_lock(hashtext('Tbl_Main_DefineCompany.CompanyID'));
        SELECT coalesce(max(c.CompanyID), 0) + 1 INTO v_id FROM Tbl_Main_DefineCompany c;
        INSERT INTO Tbl_Main_DefineCompany (CompanyID, Parent, Active) VALUES (v_id, coalesce(p_parent, 0), 1);
    ELSE
        PERFORM dbo.Fun_Arm_RequireGroupAdmin(v_id, 11006);
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = v_id) THEN
            RAISE EXCEPTION 'شرکت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    -- A legal person's registration: its user name or tracking code, unless it has not pre-registered.
    IF coalesce(v.KindOfCompany, 1) <> 0 AND coalesce(v.TypeSabte, -1) <> 2
       AND coalesce(btrim(v.UserName), '') = '' THEN
        RAISE EXCEPTION 'لطفا نام کاربري/کدرهگيري را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_company IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('arm.company', v_id, ARRAY[v_id::text], p_version);
    END IF;
    UPDATE Tbl_Main_DefineCompany c
       SET NameCompany = v.NameCompany, CompanyOwner = v.CompanyOwner, UserName = v.UserName,
           NationalCode = v.NationalCode, TelCompany = v.TelCompany, Fax = v.Fax, AddressCompany = v.AddressCompany,
           RegistryNo = v.RegistryNo, RegistryDate = v.RegistryDate, PostalCode = v.PostalCode, TelCode = v.TelCode,
           KindOfCompany = v.KindOfCompany, CompanyKind = v.CompanyKind, NationalCode1 = v.NationalCode1,
           Name1 = v.Name1, Family1 = v.Family1, Job1 = v.Job1, RefDomain = coalesce(v.RefDomain, 0),
           OfficeKolCode = coalesce(v.OfficeKolCode, 32), Master = coalesce(v.Master, 0),
           EconomicCode = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.EconomicCode ELSE c.EconomicCode END,
           NationalCode2 = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.NationalCode2 ELSE c.NationalCode2 END,
           Name2 = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.Name2 ELSE c.Name2 END,
           Family2 = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.Family2 ELSE c.Family2 END,
           Job2 = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.Job2 ELSE c.Job2 END,
           IndexKindPay = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.IndexKindPay ELSE c.IndexKindPay END,
           TypeSabte = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.TypeSabte ELSE c.TypeSabte END,
           TypeBand = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.TypeBand ELSE c.TypeBand END,
           Nationality = CASE WHEN v.KindOfCompany IN (1, 2) THEN v.Nationality ELSE c.Nationality END
     WHERE c.CompanyID = v_id;
    PERFORM dbo.SP_Arm_ManageCompanyBaseData(v_id, v_session, 1);
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveCompany(integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SaveCompany(integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SaveCompany IS
    'Adds or rewrites a company of the group tree with its base data. Called by the company tree window.';
