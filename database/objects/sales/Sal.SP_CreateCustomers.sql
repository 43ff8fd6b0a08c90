-- Makes customers of persons and companies (detail accounts, in the order given) in the caller's one
-- transaction, each with the account's code and identifiers and its supplementary data copied
-- (Sal.SP_SaveInfoCustomer). An account that cannot be a customer (not a person or company of the company,
-- already a customer, a code of the wrong form or another customer's) is passed over; every account gives
-- one row: the customer made, or the reason it was not. Runs with the caller's rights: the server's table
-- rights and rules decide as for any other write, and any other failure undoes the whole run.
CREATE OR REPLACE FUNCTION Sal.SP_CreateCustomers(p_company integer, p_formals integer[])
RETURNS TABLE (RefFormal integer, CodeFormal varchar, NameFormal varchar, RecNo integer, Message text)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_formal integer;
    v_kind integer;
    v_account record;
    v_error text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    FOREACH v_formal IN ARRAY coalesce(p_formals, '{}') LOOP
        RefFormal := v_formal;
        RecNo := NULL;
        v_kind := Sal.Fun_CustomerKind(p_company, v_formal);
        IF v_kind = 2 THEN
            SELECT p.CodePersona::varchar(30) AS Code,
                   TRIM(COALESCE(p.NamePersona, '') || ' ' || COALESCE(p.FamilyPersona, ''))::varchar(200) AS Name,
                   nullif(btrim(p.NationalCode), '')::varchar(20) AS NationalCode, NULL::varchar(20) AS EconomicCode,
                   coalesce(p.Active, 1)::integer AS Active INTO v_account
              FROM dbo.Tbl_Acc_DefinePersona p WHERE p.Company = p_company AND p.RecNo = v_formal;
        ELSIF v_kind = 3 THEN
            SELECT k.CodeCompany::varchar(30) AS Code, k.NameCompany::varchar(200) AS Name,
                   nullif(btrim(k.NationalCode), '')::varchar(20) AS NationalCode,
                   nullif(btrim(k.CodeEconomic), '')::varchar(20) AS EconomicCode,
                   coalesce(k.Active, 1)::integer AS Active INTO v_account
              FROM dbo.Tbl_Acc_DefineCompany k WHERE k.Company = p_company AND k.RecNo = v_formal;
        ELSE
            CodeFormal := NULL;
            NameFormal := NULL;
            Message := 'حساب تفضیلی شخص یا شرکت نمی باشد.';
            RETURN NEXT;
            CONTINUE;
        END IF;
        CodeFormal := v_account.Code;
        NameFormal := v_account.Name;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = p_company AND c.RefFormal = v_formal) THEN
            v_error := 'حساب تفضیلی به عنوان مشتری معرفی شده است.';
        ELSE
            v_error := Sal.Fun_CustomerCodeError(p_company, v_account.Code, v_kind);
        END IF;
        IF v_error IS NOT NULL THEN
            Message := v_error;
            RETURN NEXT;
            CONTINUE;
        END IF;
        INSERT INTO Sal.Tbl_DefineCustomer AS c (Company, RefFormal, CustomerCode, NationalCode, EconomicCode,
                                                 LockNational, LockEconomic, IsActive)
        VALUES (p_company, v_formal, v_account.Code, v_account.NationalCode, v_account.EconomicCode,
                CASE WHEN v_kind = 3 OR v_account.NationalCode IS NOT NULL THEN 1 ELSE 0 END,
                CASE WHEN v_account.EconomicCode IS NOT NULL THEN 1 ELSE 0 END,
                CASE WHEN v_account.Active = 0 THEN 0 ELSE 1 END)
        RETURNING c.RecNo INTO RecNo;
        PERFORM Sal.SP_SaveInfoCustomer(p_company, RecNo, v_kind);
        Message := NULL;
        RETURN NEXT;
    END LOOP;
END $$;
GRANT EXECUTE ON FUNCTION Sal.SP_CreateCustomers(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CreateCustomers IS
    'Makes customers of many persons and companies at once, naming every account refused. Called by the customers window''s bulk creation.';
