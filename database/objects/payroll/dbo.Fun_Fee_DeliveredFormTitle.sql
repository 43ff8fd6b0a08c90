-- The title of the personnel form a new company is delivered (dbo.SP_Fee_SeedPersonnelForm).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DeliveredFormTitle()
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'سوابق بيمه و مرکز هزينه پرسنل'::text
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_DeliveredFormTitle IS
    'The title of the delivered personnel form. Read by dbo.SP_Fee_SeedPersonnelForm and dbo.Fun_Fee_DeliveredPersonnelForm.';
