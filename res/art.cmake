# Art: SVG sources under res/art are rasterised with rsvg-convert at their own pixel size.
# Frames of each atlas listed in res/art/atlases are packed by atlaspack into <atlas>.json and
# its picture; standalone pictures under res/art/pictures/<path>.svg land at res/<path>.png.
# res/art-manifest.json lists every atlas, frame and picture for the resource checks.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ART_SRC ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(ART_WORK ${CMAKE_BINARY_DIR}/art)
set(ART_OUTPUTS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_SRC}/atlases)

function(art_rasterise svg png)
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()

set(manifest_atlases "")
set(manifest_frames "")
set(manifest_pictures "")
set(seen_frames "")

file(STRINGS ${ART_SRC}/atlases atlas_lines REGEX "^[^#]")
foreach(line ${atlas_lines})
  separate_arguments(parts UNIX_COMMAND "${line}")
  list(GET parts 0 folder)
  list(GET parts 1 json)
  string(REGEX REPLACE "\\.json$" ".png" texture ${json})
  file(GLOB svgs CONFIGURE_DEPENDS ${ART_SRC}/atlas/${folder}/*.svg)
  if(NOT svgs)
    message(FATAL_ERROR "atlas ${json}: no frames in res/art/atlas/${folder}")
  endif()
  set(list_text "")
  set(frame_pngs "")
  set(frame_names "")
  foreach(svg ${svgs})
    get_filename_component(stem ${svg} NAME_WE)
    get_filename_component(base ${svg} NAME)
    string(REGEX REPLACE "\\.svg$" "" stem ${base})
    set(name "${stem}.png")
    if(name IN_LIST seen_frames)
      message(FATAL_ERROR "frame ${name} is drawn for two atlases")
    endif()
    list(APPEND seen_frames ${name})
    set(png ${ART_WORK}/frames/${folder}/${stem}.png)
    art_rasterise(${svg} ${png})
    list(APPEND frame_pngs ${png})
    string(APPEND list_text "${name}\t${png}\n")
    list(APPEND frame_names "\"${name}\"")
    string(APPEND manifest_frames "    \"${name}\": \"${json}\",\n")
  endforeach()
  set(list_file ${ART_WORK}/lists/${folder}.txt)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${list_text}")
  add_custom_command(OUTPUT ${PLINKORA_RES_DIR}/${json} ${PLINKORA_RES_DIR}/${texture}
    COMMAND atlaspack --list ${list_file} --json ${PLINKORA_RES_DIR}/${json}
            --png ${PLINKORA_RES_DIR}/${texture}
    DEPENDS atlaspack ${list_file} ${frame_pngs}
    COMMENT "Packing ${json}" VERBATIM)
  list(APPEND ART_OUTPUTS ${PLINKORA_RES_DIR}/${json} ${PLINKORA_RES_DIR}/${texture})
  list(JOIN frame_names ", " joined)
  string(APPEND manifest_atlases
         "    \"${json}\": {\"texture\": \"${texture}\", \"frames\": [${joined}]},\n")
endforeach()

file(GLOB_RECURSE picture_svgs CONFIGURE_DEPENDS ${ART_SRC}/pictures/*.svg)
foreach(svg ${picture_svgs})
  file(RELATIVE_PATH rel ${ART_SRC}/pictures ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  art_rasterise(${svg} ${PLINKORA_RES_DIR}/${rel})
  list(APPEND ART_OUTPUTS ${PLINKORA_RES_DIR}/${rel})
  string(APPEND manifest_pictures "    \"${rel}\",\n")
endforeach()

# JSON has no trailing commas: strip the last one of each block.
foreach(block manifest_atlases manifest_frames manifest_pictures)
  string(REGEX REPLACE ",\n$" "\n" ${block} "${${block}}")
endforeach()
set(manifest_file ${ART_WORK}/art-manifest.json)
file(CONFIGURE OUTPUT ${manifest_file} CONTENT
"{
  \"atlases\": {
${manifest_atlases}  },
  \"frames\": {
${manifest_frames}  },
  \"pictures\": [
${manifest_pictures}  ]
}
")
add_custom_command(OUTPUT ${PLINKORA_RES_DIR}/art-manifest.json
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${manifest_file} ${PLINKORA_RES_DIR}/art-manifest.json
  DEPENDS ${manifest_file} VERBATIM)
list(APPEND ART_OUTPUTS ${PLINKORA_RES_DIR}/art-manifest.json)

add_custom_target(art_resources DEPENDS ${ART_OUTPUTS})
add_dependencies(resources art_resources)
