-- Makes a new customer on the spot for the quick shop invoice, in the caller's transaction: a person detail
-- account (Caption "مشتری", StateFormal 2) with the names, national and economic codes, mobile and address
-- given, and the customer of that person with the person's code, then its supplementary data
-- (Sal.SP_SaveInfoCustomer). The company is the session's. Right 3011 (making customers).
-- The person code is the next of the company's codes that are all digits of the persons' length (6 when
-- neither length is set, as the customers' code rule reads it), taken
-- under a lock of the company's person codes, so two cashiers making customers at once take two codes; a
-- code another writer took meanwhile (the unique index) or a customer's code is passed over.
-- Refusals: the persons' and customers' code lengths differ ("طول کد اشخاص و مشتریان با هم برابر نیست!"); a
-- person of the company with the same national or economic code ("تفصیلی مورد نظر وجود دارد!").
-- Result: the new customer's RecNo.
CREATE OR REPLACE FUNCTION dbo.Sp_Store_DefineFormalAndCustomer(p_company integer, p_name varchar,
                                                                 p_family varchar, p_national_code varchar,
                                                                 p_code_economic varchar, p_mobile varchar,
                                                                 p_address varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_national varchar := nullif(btrim(p_national_code), '');
    v_economic varchar := nullif(btrim(p_code_economic), '');
    v_person_length integer;
    v_customer_length integer;
    v_next bigint;
    v_code varchar;
    v_person integer;
    v_customer integer;
    v_try integer := 0;
BEGIN
    IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3011) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(btrim(p_name), '') = '' AND coalesce(btrim(p_family), '') = '' THEN
        RAISE EXCEPTION 'لطفا نام مشتری را وارد کنيد.' USING ERRCODE = 'TS001';
    END IF;
    SELECT coalesce(m.AccLenPersona, 0), coalesce(m.SalLenCustomer, 0) INTO v_person_length, v_customer_length
      FROM Main.Tbl_SystemManager m WHERE m.Company = v_company;
    IF coalesce(v_person_length, 0) <> coalesce(v_customer_length, 0) THEN
        RAISE EXCEPTION 'طول کد اشخاص و مشتریان با هم برابر نیست!' USING ERRCODE = 'TS001';
    END IF;
    -- Neither set: the customers' own rule's length (Sal.Fun_CustomerCodeError).
    v_person_length := coalesce(nullif(v_person_length, 0), 6);
    PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Acc_DefinePersona.CodePersona', '');
    IF EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona p
                WHERE p.Company = v_company
                  AND ((v_national IS NOT NULL AND p.NationalCode = v_national)
                       OR (v_economic IS NOT NULL AND p.CodeEconomic = v_economic))) THEN
        RAISE EXCEPTION 'تفصیلی مورد نظر وجود دارد!' USING ERRCODE = 'TS001';
    END IF;

    SELECT coalesce(max(p.CodePersona::bigint), 0) INTO v_next FROM Tbl_Acc_DefinePersona p
     WHERE p.Company = v_company AND p.CodePersona ~ '^[0-9]{1,18}$'
       AND (coalesce(v_person_length, 0) = 0 OR length(p.CodePersona) = v_person_length);
    v_person := Main.Fun_TakeKeys(v_company, 'dbo', 'View_Acc_ListFormal', 1);
    LOOP
        v_next := v_next + 1;
        v_code := CASE WHEN coalesce(v_person_length, 0) > 0 THEN lpad(v_next::text, v_person_length, '0')
                       ELSE v_next::text END;
        IF coalesce(v_person_length, 0) > 0 AND length(v_code) > v_person_length THEN
            RAISE EXCEPTION 'کد اشخاص به انتها رسیده است.' USING ERRCODE = 'TS001';
        END IF;
        CONTINUE WHEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = v_company AND c.CustomerCode = v_code);
        BEGIN
            INSERT INTO Tbl_Acc_DefinePersona (RecNo, Company, CodePersona, Caption, NamePersona, FamilyPersona,
                                               Address, StateFormal, Active, NationalCode, Mobile, CodeEconomic)
            VALUES (v_person, v_company, v_code, 'مشتری', nullif(btrim(p_name), ''), nullif(btrim(p_family), ''),
                    nullif(btrim(p_address), ''), 2, 1, v_national, nullif(btrim(p_mobile), ''), v_economic);
            EXIT;
        EXCEPTION WHEN unique_violation THEN
            v_try := v_try + 1;
            IF v_try >= 5 THEN
                RAISE;
            END IF;
        END;
    END LOOP;

    v_customer := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DefineCustomer', 1);
    INSERT INTO Sal.Tbl_DefineCustomer (RecNo, Company, LockNational, LockEconomic, RefFormal, RNPersona,
                                        CustomerCode, NationalCode, EconomicCode, IndexCredit, IndexOwner,
                                        IndexKind, IndexClass, IndexState, IsActive)
    VALUES (v_customer, v_company, CASE WHEN v_national IS NOT NULL THEN 1 ELSE 0 END, 0, v_person, v_person,
            v_code, v_national, NULL, 1, 1, 1, 1, 1, 1);
    PERFORM Sal.SP_SaveInfoCustomer(v_company, v_customer, 2);
    RETURN v_customer;
END $$;
REVOKE ALL ON FUNCTION dbo.Sp_Store_DefineFormalAndCustomer(integer, varchar, varchar, varchar, varchar, varchar,
                                                            varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Sp_Store_DefineFormalAndCustomer(integer, varchar, varchar, varchar, varchar, varchar,
                                                               varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_Store_DefineFormalAndCustomer IS
    'Makes a person and its customer for the quick shop invoice. Called by StoreInvoiceData::fNewCustomer.';
