-- What is wrong with a customer code for a detail account of the kind, null when nothing: it must be
-- digits only, of the company's length for the kind (SalLenCustomer for persons, SalLenCustomerCompany
-- for companies, 6 without a setting), and no other customer of the company may have it. The texts are the
-- window's own messages.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerCodeError(p_company integer, p_code text, p_kind integer,
                                                     p_recno integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    IF coalesce(p_code, '') = '' THEN
        RETURN 'لطفا کد مشتری را وارد کنيد.';
    END IF;
    IF p_kind IS NULL OR p_kind NOT IN (2, 3) THEN
        RETURN 'مشتری را انتخاب کنيد.';
    END IF;
    SELECT CASE p_kind WHEN 2 THEN SalLenCustomer ELSE SalLenCustomerCompany END INTO v_length
      FROM Main.Tbl_SystemManager WHERE Company = p_company;
    v_length := coalesce(v_length, 6);
    IF p_code !~ '^[0-9]+$' OR length(p_code) <> v_length THEN
        RETURN format('فرمت استاندارد کد مشتری %s رقمي مي باشد.', v_length);
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer
                WHERE Company = p_company AND CustomerCode = p_code AND RecNo IS DISTINCT FROM p_recno) THEN
        RETURN 'کد مشتری تکراري مي باشد';
    END IF;
    RETURN NULL;
END $$;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerCodeError(integer, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerCodeError IS
    'The refusal of a customer code for a kind, null when it may be saved. Called by the customer rules, the bulk creation and the customers window.';
