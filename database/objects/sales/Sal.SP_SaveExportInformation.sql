-- Saves the export record of a sale document of the session's company: a new one (p_id 0 or null) under
-- right 3255, a change under 3256. One record a chain of documents (same process and tracking number): a
-- new record goes to the chain's holder when it has one, and a second one is refused. A new or changed
-- exit border must be active (an inactive one stays on the records that have it). The clearance agent is a
-- person or a company of the session's company, not both. A change withdraws both approvals: they were given to what it said.
-- p_version: the version of the record ('sal.exportinformation') its window read; a stored record changed
-- since, an approval given meanwhile among them, is refused (SQLSTATE TV001). Returns the record's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveExportInformation(integer, integer, integer, integer, integer, integer, integer,
                                                     varchar, numeric, varchar, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_SaveExportInformation(p_company integer, p_id integer, p_advert integer,
                                                        p_employee integer, p_border integer, p_delivery integer,
                                                        p_pay integer, p_contract varchar, p_commission numeric,
                                                        p_expiration varchar, p_persona integer,
                                                        p_company_clearance integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_id integer := nullif(p_id, 0);
    v_advert integer;
    v_old Sal.Tbl_ExportInformations;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Sal.SP_RequireSaleRight(p_company, CASE WHEN v_id IS NULL THEN 3255 ELSE 3256 END);
    IF v_id IS NULL THEN
        -- The document under its lock: two clerks entering the chain's record at once make one.
        PERFORM 1 FROM Sal.Tbl_HeadDocument WHERE Company = p_company AND RecNo = p_advert FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سند فروش انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM pg_advisory_xact_lock(hashtext('Sal.Tbl_ExportInformations'), p_company);
        v_advert := Sal.Fun_ExportAdvert(p_advert);
        IF EXISTS (SELECT 1 FROM Sal.Tbl_ExportInformations WHERE Company = p_company AND SalAdvert = v_advert) THEN
            RAISE EXCEPTION 'اطلاعات صادرات این سند قبلا ثبت شده است.' USING ERRCODE = 'unique_violation';
        END IF;
    ELSE
        SELECT * INTO v_old FROM Sal.Tbl_ExportInformations WHERE Company = p_company AND ID = v_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'اطلاعات صادرات انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.exportinformation', p_company, ARRAY[v_id::text], p_version);
    END IF;
    IF p_border IS NOT NULL AND p_border IS DISTINCT FROM v_old.RNBorder
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBorder
                        WHERE Company = p_company AND Id = p_border AND IsActive FOR KEY SHARE) THEN
        RAISE EXCEPTION 'مرز خروجی انتخابی فعال نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_persona IS NOT NULL AND p_company_clearance IS NOT NULL THEN
        RAISE EXCEPTION 'ترخیص کار یا شخص است یا شرکت.' USING ERRCODE = 'check_violation';
    END IF;
    -- The agent is a person or a company of the session's company, kept while the record names it.
    IF (p_persona IS NOT NULL AND p_persona IS DISTINCT FROM v_old.RNPersonaClearance
        AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = p_persona
                        FOR KEY SHARE))
       OR (p_company_clearance IS NOT NULL AND p_company_clearance IS DISTINCT FROM v_old.RNCompanyClearance
           AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCompany WHERE Company = p_company
                              AND RecNo = p_company_clearance FOR KEY SHARE)) THEN
        RAISE EXCEPTION 'ترخیص کار انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF v_id IS NULL THEN
        INSERT INTO Sal.Tbl_ExportInformations (Company, SalAdvert, RNEmployee, RNBorder, DeliveryIndex, PayInbdex,
                                                ContractNumber, Commission, ExpirationDate, RNPersonaClearance,
                                                RNCompanyClearance, RNValuta)
        VALUES (p_company, v_advert, p_employee, p_border, coalesce(p_delivery, 0), coalesce(p_pay, 0),
                nullif(p_contract, ''), p_commission, nullif(p_expiration, ''), p_persona, p_company_clearance, NULL)
        RETURNING ID INTO v_id;
    ELSE
        UPDATE Sal.Tbl_ExportInformations
           SET RNEmployee = p_employee, RNBorder = p_border, DeliveryIndex = coalesce(p_delivery, 0),
               PayInbdex = coalesce(p_pay, 0), ContractNumber = nullif(p_contract, ''), Commission = p_commission,
               ExpirationDate = nullif(p_expiration, ''), RNPersonaClearance = p_persona,
               RNCompanyClearance = p_company_clearance,
               Status1 = false, IssuantId1 = NULL, IssuantDate1 = NULL,
               Status2 = false, IssuantId2 = NULL, IssuantDate2 = NULL
         WHERE Company = p_company AND ID = v_id;
    END IF;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveExportInformation(integer, integer, integer, integer, integer, integer, integer,
                                                    varchar, numeric, varchar, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveExportInformation(integer, integer, integer, integer, integer, integer, integer,
                                                       varchar, numeric, varchar, integer, integer, bigint)
    TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SaveExportInformation IS
    'Saves a sale document''s export record (rights 3255 new, 3256 change), one per chain; a change withdraws the approvals. Called by TForm_Sal_ExportInformations (sales/export).';
