-- The caption of a salary item's input type in the lists.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InTypeCaption(p_type integer)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT (ARRAY['ريال', 'درصد', 'تعداد', 'ساعت', 'دقيقه : ساعت', 'روز : ساعت : دقیقه', 'ريال', 'کدینگی', 'متنی',
                  'تاریخی', 'گزینه ای', 'امتیازی', 'درختی'])[p_type + 1]
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_InTypeCaption IS
    'The list caption of an input type (empty beyond 12). Read by dbo.View_Fee_ListBehoof.';
