-- Where an employment type's work calendar is made, for the refusals that find none.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_WorkCalendarPlace()
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT E'\n' || 'جدول تقويم کاري در «تعريف انواع استخدامي» با «جدول تقويم کاري» نوع استخدامی تعريف مي شود.'
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_WorkCalendarPlace IS
    'The line that says where a work calendar is made. Appended by the payroll refusals that find none.';
