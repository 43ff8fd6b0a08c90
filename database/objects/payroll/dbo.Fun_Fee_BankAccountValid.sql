-- Whether an account number can go into a bank file of the format (IndexAccount): a Sheba number (IR and
-- 24 digits) must pass its ISO 7064 mod-97 check, and format 21 takes only Sheba numbers; any other number
-- is digits, with the separators "/" and "-" between them.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_BankAccountValid(p_account varchar, p_format integer)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v text := upper(btrim(coalesce(p_account, '')));
    v_digits text;
    v_rest integer := 0;
    i integer;
BEGIN
    IF v LIKE 'IR%' THEN
        IF v !~ '^IR[0-9]{24}$' THEN
            RETURN false;
        END IF;
        -- The country's letters are 18 and 27; the check moves the first four characters to the end.
        v_digits := substr(v, 5) || '1827' || substr(v, 3, 2);
        FOR i IN 1 .. length(v_digits) LOOP
            v_rest := (v_rest * 10 + substr(v_digits, i, 1)::integer) % 97;
        END LOOP;
        RETURN v_rest = 1;
    END IF;
    RETURN p_format <> 21 AND v ~ '^[0-9]+([/-][0-9]+)*$';
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_BankAccountValid IS
    'Whether an account or Sheba number is valid for a bank file format. For dbo.SP_Fee_SaveBankFile.';
